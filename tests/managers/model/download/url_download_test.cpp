/*
 * Covers models that are fetched from a plain address into a partial file and moved into place
 * once they are whole. Most tests go through the manager and check the returned text, the events
 * and the files; two at the end call the download function and the progress reporter directly, to
 * set sizes and timing themselves. The partial file links one download to the next: a test leaves
 * or writes one, then checks whether it is resumed, replaced or deleted.
 */
#include "download_fixture.h"
#include "managers/model/download/http_download.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kFile = "models/ggml-small.bin";
const std::string kPartial = "models/ggml-small.bin.partial";

class UrlDownload : public DownloadFixture {
protected:
    /// Promises the whole content and sends half.
    void send_half(Reply& reply) const {
        // The header promises 500,000 bytes and 250,000 follow, so the client can tell a cut from
        // a proper end.
        reply.send_head(200, {{"Content-Length", std::to_string(content_.size())}});
        reply.write(content_.substr(0, content_.size() / 2));
    }

    std::future<std::string> begin_and_stall() {
        // Returns with the download still running and its first bytes on disk, so that a cancel, a
        // shutdown or a timeout finds a partial file. The caller has to bring the download to its
        // end through the returned future.
        serve([this](const ServedRequest&, Reply& reply) {
            send_half(reply);
            stall(reply);
        });
        auto ended = begin("small");
        EXPECT_TRUE(eventually([this] { return size_of(kPartial) > 0; }));
        return ended;
    }

    const std::string content_ = random_bytes(500'000);
};

TEST_F(UrlDownload, FollowsARedirectVerifiesAndUpdatesTheListBeforeItAnnounces) {
    distribution.model_digests["ggml-small.bin"] = sha256(content_);
    serve([this](const ServedRequest& request, Reply& reply) {
        request.target == "/ggml-small.bin" ? reply.send(302, "", {{"Location", "/moved"}}) : reply.send_file(content_);
    });
    // Looks the model up during the announcement itself: a listener must be able to use the path
    // at once.
    events.listen("model-download-complete", [this](const Event&) { EXPECT_TRUE(manager->get_model_path("small")); });

    EXPECT_EQ(download("small"), kSuccess);
    // Compared outside of EXPECT_EQ, which would print half a megabyte of random bytes on a
    // failure.
    EXPECT_TRUE(content_of(kFile) == content_);
    // Two progress events, one at the start and one at the end. Those between are throttled by a
    // clock that stands still here.
    EXPECT_THAT(events.names(),
                ElementsAre("model-download-progress", "model-download-progress", "model-verification-started",
                            "model-verification-completed", "model-download-complete"));
    EXPECT_EQ(to_json_text(events.payloads("model-download-progress").back()),
              R"({"model_id":"small","downloaded":500000,"total":500000,"percentage":100.0})");
}

TEST_F(UrlDownload, ResumesAfterACutConnection) {
    serve([this](const ServedRequest&, Reply& reply) { send_half(reply); });
    EXPECT_NE(download("small"), kSuccess);
    EXPECT_EQ(info("small").partial_size, 250'000);
    EXPECT_FALSE(info("small").is_downloading || info("small").is_downloaded);

    events.clear();
    serve_file(content_);
    EXPECT_EQ(download("small"), kSuccess);
    EXPECT_EQ(server.requests().back().header("Range"), "bytes=250000-");
    EXPECT_EQ(events.payloads("model-download-progress").front()["percentage"], 50);
    EXPECT_TRUE(content_of(kFile) == content_);
}

TEST_F(UrlDownload, ResumesOnlyTheVersionWhoseStartItHas) {
    const std::string changed = random_bytes(content_.size());
    // If-Range needs a strong validator. The plain tag is one; `W/` marks a weak tag, so the
    // second case has to fall back to the date.
    const std::pair<platform::HttpHeaders, std::string> versions[] = {
        {{{"ETag", "\"v1\""}, {"Last-Modified", "Mon, 30 Nov 2026 10:00:00 GMT"}}, "\"v1\""},
        {{{"ETag", "W/\"v1\""}, {"Last-Modified", "Mon, 30 Nov 2026 10:00:00 GMT"}}, "Mon, 30 Nov 2026 10:00:00 GMT"},
    };
    for (const auto& [first_version, if_range] : versions) {
        serve([&, this](const ServedRequest&, Reply& reply) {
            auto headers = first_version;
            headers.push_back({"Content-Length", std::to_string(content_.size())});
            reply.send_head(200, headers);
            reply.write(content_.substr(0, content_.size() / 2));
        });
        EXPECT_NE(download("small"), kSuccess);

        serve([&](const ServedRequest& request, Reply& reply) {
            const platform::HttpHeaders now{{"ETag", "\"v2\""}};
            // With If-Range the server answers with the whole new file. Without it the client
            // would get only the second half, and would join it to the first half of the old
            // version.
            request.header("If-Range") ? reply.send(200, changed, now) : reply.send_file(changed, now);
        });
        EXPECT_EQ(download("small"), kSuccess);
        EXPECT_EQ(server.requests().back().header("If-Range"), if_range);
        EXPECT_TRUE(content_of(kFile) == changed);
        // A model that is already there would not be fetched again in the second round.
        must(remove_path(folder / kFile));
    }
}

TEST_F(UrlDownload, StartsOverWhenTheServerIgnoresTheRange) {
    // Five bytes that are not the file's start. The status 200 means that the answer begins at
    // byte 0, so they must be overwritten, not extended.
    folder.write(kPartial, "stale");
    serve([this](const ServedRequest&, Reply& reply) { reply.send(200, content_); });
    EXPECT_EQ(download("small"), kSuccess);
    EXPECT_TRUE(content_of(kFile) == content_);
}

TEST_F(UrlDownload, AWholePartialFileIsNotFetchedAgain) {
    // The partial has all 500,000 bytes, so no range is left to ask for, which must count as
    // finished and not as an error.
    folder.write(kPartial, content_);
    serve_file(content_);
    EXPECT_EQ(download("small"), kSuccess);
    EXPECT_TRUE(content_of(kFile) == content_);
}

TEST_F(UrlDownload, ACorruptFileIsDeleted) {
    distribution.model_digests["ggml-small.bin"] = sha256("something else");
    serve_file(content_);
    const std::string error = "Download verification failed for model small: file is corrupt. Please retry.";
    EXPECT_EQ(download("small"), error);
    // No `model-verification-completed` in between: a failed check is reported by the failure
    // alone.
    EXPECT_THAT(events_but_progress(), ElementsAre("model-verification-started", "model-download-failed"));
    EXPECT_EQ(events.payloads("model-download-failed").at(0), Json({{"model_id", "small"}, {"error", error}}));
    EXPECT_TRUE(fs::is_empty(folder / "models"));
}

TEST_F(UrlDownload, NeedsNoServerForWhatIsThereOrCannotBeHad) {
    // Three kinds of model: `small` is already there and only loses its leftover partial, `mine`
    // is known from its file but has no source, and `none` is unknown.
    folder.write(kFile, "x");
    folder.write(kPartial, "x");
    folder.write("models/mine.bin", "x");
    EXPECT_EQ(download("small"), kSuccess);
    EXPECT_FALSE(exists(kPartial));
    EXPECT_EQ(download("mine"), "No download source for model");
    EXPECT_EQ(download("none"), "Model not found: none");
    EXPECT_THAT(events.names(),
                ElementsAre("model-download-complete", "model-download-failed", "model-download-failed"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UrlDownload, GivesUpOnASilentServer) {
    // Data had begun to flow here, so the message speaks of data. The second server does not even
    // send a head, which gives the other message, with the address.
    EXPECT_EQ(wait_out(begin_and_stall()), "transfer stalled: no data for 60s");
    EXPECT_GT(size_of(kPartial), 0);
    serve([this](const ServedRequest&, Reply& reply) { stall(reply); });
    EXPECT_EQ(wait_out(begin("small")), "no response within 60s from " + server.url("/ggml-small.bin"));
}

TEST_F(UrlDownload, RefusesADuplicateButNotARetryRightAfterACancel) {
    auto first = begin_and_stall();
    EXPECT_EQ(download("small"), "Model is currently downloading: small");
    EXPECT_TRUE(info("small").is_downloading);

    // The new answers must be in place before the cancel, as the retry starts right after it.
    serve_file(content_);
    manager->cancel_download("small");
    EXPECT_EQ(download("small"), kSuccess);
    EXPECT_EQ(first.get(), kSuccess);
    EXPECT_TRUE(content_of(kFile) == content_);
    // A range in the last request shows that the retry went on from the bytes of the cancelled
    // download.
    EXPECT_TRUE(server.requests().back().header("Range"));
    EXPECT_THAT(events_but_progress(), ElementsAre("model-download-cancelled", "model-verification-started",
                                                   "model-verification-completed", "model-download-complete"));
}

TEST_F(UrlDownload, EndsAtShutdown) {
    auto ended = begin_and_stall();
    shutdown.request_stop();
    // A shutdown ends the call like a cancel, without an error text, so the model's state has to
    // show that nothing was completed.
    EXPECT_EQ(ended.get(), kSuccess);
    EXPECT_FALSE(info("small").is_downloaded);
}

TEST_F(UrlDownload, SeesThroughAServerThatLies) {
    // The partial is `1234`, so a resumed answer has to start at byte 4. An empty expected size
    // means that it is not known. With 4 expected the partial is already whole, and the status 500
    // does no harm. With 3 expected it is too long, so it is dropped and `abc` replaces it. In the
    // case that advertises 7 bytes instead of 8, the mismatch is noticed before a byte is written,
    // so the partial stays as it was.
    const struct {
        std::optional<std::uint64_t> expected_size;
        int status;
        platform::HttpHeaders headers;
        std::string body;
        std::string_view error;
        std::string_view partial_afterwards;
    } cases[] = {
        {{}, 404, {}, "", "server returned HTTP 404 Not Found", "1234"},
        {{},
         416,
         {{"Content-Range", "bytes */3"}},
         "",
         "server object ends before the expected size (HTTP 416)",
         "(missing)"},
        {{},
         206,
         {{"Content-Range", "bytes 0-7/8"}},
         "12345678",
         "Content-Range starting at 0, expected 4",
         "(missing)"},
        {{}, 206, {}, "5678", "Content-Range starting at none, expected 4", "(missing)"},
        {{},
         206,
         {{"Content-Range", "bytes 4-5/8"}, {"Content-Length", "2"}},
         "56",
         "download incomplete: expected 8 bytes, got 6",
         "(missing)"},
        {8,
         206,
         {{"Content-Range", "bytes 4-6/7"}, {"Content-Length", "3"}},
         "567",
         "server advertises 7 bytes, expected 8",
         "1234"},
        {8, 200, {}, "123456789", "server sent more than the expected 8 bytes", "(missing)"},
        {4, 500, {}, "", kSuccess, "1234"},
        {3, 200, {}, "abc", kSuccess, "abc"},
        {{}, 200, {}, "of unknown length", kSuccess, "of unknown length"},
    };
    for (const auto& each : cases) {
        serve([each](const ServedRequest&, Reply& reply) {
            reply.send_head(each.status, each.headers);
            reply.write(each.body);
        });
        // Called without the manager, so that each case can set its own expected size.
        const auto outcome = download_file_with_resume({"small", events, clock}, {server.url(), {}, each.expected_size},
                                                       folder.write(kPartial, "1234"));
        EXPECT_THAT(error_of(outcome), HasSubstr(each.error));
        EXPECT_EQ(content_of(kPartial), each.partial_afterwards) << each.error;
    }
}

TEST_F(UrlDownload, ProgressIsThrottledAndCopesWithAnUnknownTotal) {
    const Download download{"small", events, clock};
    // A total of 0 stands for unknown. The percentage has to stay 0 then, as there is nothing to
    // divide by.
    ProgressReporter progress(download, 0, 0);
    for (int piece = 0; piece < 25; ++piece) {
        clock.advance(10ms);
        progress.advance(1);
    }
    progress.finish();
    std::vector<int> reported;
    for (const Json& payload : events.payloads("model-download-progress")) {
        reported.push_back(payload["downloaded"]);
        EXPECT_EQ(payload["percentage"], 0);
    }
    // The 0 is reported on creation. The pieces come 10 ms apart and a report needs 100 ms since
    // the last, which gives 10 and 20. finish() reports the 25 that the throttle had held back.
    EXPECT_THAT(reported, ElementsAre(0, 10, 20, 25));
}

}  // namespace
}  // namespace quenlix::testing
