/*
 * Runs downloads from a Hugging Face style hub against a local test server and checks what ends up
 * in the hub's cache layout of blobs, snapshots and refs. start_with() or restart() builds a
 * catalog of one model from `content_`, serve() or serve_hub() decides how the server answers, and
 * download() or begin() sets the transfer going. A transfer first asks for one byte to learn the
 * file's tag, commit and size, then fetches ranges into a partial file named after the tag. Time
 * comes from a fake clock, so pauses, stalls and grace periods pass only when that clock is moved.
 */
#include <set>

#include "download_fixture.h"
#include "managers/model/download/grace_period.h"
#include "managers/model/download/parallel_ranges.h"
#include "managers/model/download/ranged_request.h"
#include "platform/file_lock.h"

namespace quenlix::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

const std::string kId = "org/name/model.gguf";
// The slash of the revision `pr/1` is escaped in the address, while the ref below the cache keeps
// it as a folder: refs/pr/1.
const std::string kResolve = "/org/name/resolve/pr%2F1/model.gguf";
const std::string kCache = "hub/models--org--name";
// `tag` is what the tests' servers give as the file's tag, so a partial under any other name means
// that the wrong header was used.
const std::string kPartial = kCache + "/blobs/tag.sync.part";

class HubDownload : public DownloadFixture {
protected:
    /// Starts with a catalog of one model, whose file is `content_`.
    void start_with(std::string content, bool with_digest = true, std::string_view revision = "pr/1") {
        content_ = std::move(content);
        restart(with_digest, revision);
    }

    /// Leaves `content_` alone, which the answers of an earlier download may still be sending.
    void restart(bool with_digest, std::string_view revision = "pr/1") {
        // Size and digest are taken from `content_` at this moment. A test that changes `content_`
        // afterwards serves bytes that the catalog does not describe.
        catalog_ = must(Catalog::parse(fmt::format(
            R"({{"models": [{{"id": "org/name", "revision": "{}", "name": "", "description": "", "languages": [],
                "capabilities": {{"streaming": false, "translate": false, "lang_detect": false}},
                "files": [{{"filename": "model.gguf", "quant": "Q", "size_bytes": {}, "sha256": {}}}]}}]}})",
            revision, content_.size(), with_digest ? quote(sha256(content_)) : "null")));
        start(RunMode::Interactive, *catalog_);
    }

    /// As the real hub does: the description comes with a redirect to another server, which has tags of its own.
    void serve_hub(Handler content_server) {
        serve([content_server](const ServedRequest& request, Reply& reply) {
            // A redirected request comes back here with another target and then goes to the
            // content server, so one range shows up as two requests.
            if (request.target != kResolve) return content_server(request, reply);
            reply.send(302, "",
                       {{"Location", "/content"},
                        {"X-Repo-Commit", "c0ffee"},
                        {"X-Linked-Etag", "\"tag\""},
                        {"ETag", "other"}});
        });
    }

    // The tag `wrong` gives a download away that takes the file's description from the server
    // behind the redirect.
    void serve_hub() {
        serve_hub([this](const ServedRequest&, Reply& reply) { reply.send_file(content_, {{"ETag", "wrong"}}); });
    }

    // The set folds the two requests of a redirected range, and any retries, into one entry. It
    // sorts them as text, which the expected lists rely on; a request without a range counts as an
    // empty string.
    std::set<std::string> ranges_asked() const {
        std::set<std::string> ranges;
        for (const ServedRequest& request : server.requests()) ranges.insert(request.header("Range").value_or(""));
        return ranges;
    }

    /// Where links cannot be made, the snapshot holds the file itself.
    bool is_published_as_tag() const {
        const fs::path entry = folder / (kCache + "/snapshots/c0ffee/model.gguf");
        return fs::is_symlink(entry) ? fs::read_symlink(entry) == "../../blobs/tag" : is_file(entry);
    }

    bool has_the_content() { return must(read_file(must(manager->get_model_path(kId)))) == content_; }

    std::string content_;
    std::optional<Catalog> catalog_;
};

TEST_F(HubDownload, FetchesRangesAtOnceAndWritesThemInOrder) {
    // With ranges of 10,000,000 bytes this makes 20,000,005 bytes: two full ranges and a last one
    // of five bytes, 20000000-20000004.
    start_with(random_bytes(2 * kRangeSize + 5));
    serve_hub([this](const ServedRequest& request, Reply& reply) {
        // The first range is answered last.
        if (request.header("Range") == "bytes=0-9999999") {
            // Four ranges are the one-byte request and the three parts of the file. A client that
            // fetched one part after the other would never ask for the rest while the first is
            // held back, and the wait would fail.
            EXPECT_TRUE(eventually([this] { return ranges_asked().size() == 4; }));
        }
        reply.send_file(content_);
    });

    EXPECT_EQ(download(kId), kSuccess);
    EXPECT_TRUE(has_the_content());
    EXPECT_THAT(ranges_asked(),
                ElementsAre("bytes=0-0", "bytes=0-9999999", "bytes=10000000-19999999", "bytes=20000000-20000004"));
    // The ref maps the revision to the commit, which in turn names the snapshot folder.
    EXPECT_EQ(content_of(kCache + "/refs/pr/1"), "c0ffee");
    EXPECT_TRUE(is_published_as_tag());
    EXPECT_FALSE(exists(kPartial));
    EXPECT_EQ(events.payloads("model-download-progress").back()["percentage"], 100);
    EXPECT_EQ(events.names().back(), "model-download-complete");
    for (const ServedRequest& request : server.requests()) {
        EXPECT_TRUE(request.header("User-Agent") && !request.header("Authorization"));
    }
}

TEST_F(HubDownload, FollowsAMovedRepositoryToAFileThatTheHubServesItself) {
    start_with("small file", false);
    serve([this](const ServedRequest& request, Reply& reply) {
        // This redirect describes nothing, so tag and commit have to come from the answer at its
        // end.
        if (request.target == kResolve) return reply.send(307, "", {{"Location", "/renamed"}});
        reply.send_file(content_, {{"X-Repo-Commit", "c0ffee"}, {"ETag", "\"tag\""}});
    });
    EXPECT_EQ(download(kId), kSuccess);
    EXPECT_TRUE(has_the_content());
    // The catalog has no digest for this file, so no verification is announced.
    EXPECT_THAT(events_but_progress(), ElementsAre("model-download-complete"));
}

TEST_F(HubDownload, TakesTheDescriptionFromTheHubsAnswerToHeadWhenTheRangeLacksIt) {
    start_with("0123456789");
    const platform::HttpHeaders tags_elsewhere{{"ETag", "\"wrong\""}, {"X-Repo-Commit", "bad"}};
    // In both cases a ranged request yields bytes without tag or commit, which forces the client
    // to ask with HEAD.
    const std::pair<platform::HttpHeaders, bool> heads[] = {
        {{{"ETag", "\"tag\""}, {"X-Repo-Commit", "c0ffee"}}, false},
        // As the hub does: the answer to HEAD redirects to a file server that has tags of its own.
        {{{"X-Linked-Etag", "\"tag\""}, {"X-Repo-Commit", "c0ffee"}, {"X-Linked-Size", "10"}, {"Location", "/content"}},
         true},
    };
    for (const auto& [head, redirects] : heads) {
        (void)remove_path(folder / kCache);
        serve([&, this](const ServedRequest& request, Reply& reply) {
            if (request.target == "/content") return reply.send_file(content_, tags_elsewhere);
            if (request.method != "HEAD") return reply.send_file(content_);
            // The redirecting answer has no body whose length could tell the size, so
            // X-Linked-Size has to.
            redirects ? reply.send(302, "", head) : reply.send_file(content_, head);
        });
        EXPECT_EQ(download(kId), kSuccess);
        EXPECT_TRUE(has_the_content());
        EXPECT_TRUE(is_published_as_tag());
        EXPECT_EQ(content_of(kCache + "/refs/pr/1"), "c0ffee");
        // Following the redirect of the HEAD would reach the tags `wrong` and `bad`. The
        // description must be read from the redirect itself.
        for (const ServedRequest& request : server.requests()) EXPECT_NE(request.target, "/content");
    }
}

TEST_F(HubDownload, GivesUpAtOnceOnAServerThatDescribesNothing) {
    start_with("0123456789");
    serve([this](const ServedRequest&, Reply& reply) { reply.send_file(content_); });
    EXPECT_EQ(download(kId),
              "Hugging Face download failed after 1 attempt(s): MissingHeader(the server sent no ETag header)");
    // One ranged request, then one HEAD. A missing header ends the download in its first attempt,
    // with no pause and no retry.
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().back().method, "HEAD");
}

TEST_F(HubDownload, KeepsASnapshotPinnedToACommitWithoutARef) {
    // Forty hexadecimal digits are a full commit, so the snapshot folder can be found by the
    // revision itself, without a ref to look it up.
    const std::string commit = "0123456789abcdef0123456789abcdef01234567";
    folder.write(kCache + "/snapshots/" + commit + "/model.gguf", "laid out by another client");
    start_with("0123456789", true, commit);
    EXPECT_TRUE(info(kId).is_downloaded);

    // The snapshot laid out above counts as downloaded; it has to go before a download can fetch
    // anything.
    must(remove_path(folder / kCache));
    serve([&, this](const ServedRequest&, Reply& reply) {
        reply.send_file(content_, {{"ETag", "tag"}, {"X-Repo-Commit", commit}});
    });
    EXPECT_EQ(download(kId), kSuccess);
    EXPECT_EQ(server.requests().front().target, "/org/name/resolve/" + commit + "/model.gguf");
    EXPECT_TRUE(has_the_content());
    EXPECT_FALSE(exists(kCache + "/refs"));
}

TEST_F(HubDownload, ResumesAfterACutWithOneStream) {
    start_with("0123456789");
    serve_hub([this](const ServedRequest& request, Reply& reply) {
        // Only the request for the whole file is cut off. The one-byte request and the resumed
        // range get proper answers.
        if (request.header("Range") != "bytes=0-9") return reply.send_file(content_);
        // Ten bytes are promised and four are sent, so the client sees a cut connection. It keeps
        // bytes 0 to 3 and goes on with `bytes=4-9`.
        reply.send_head(206, {{"Content-Range", "bytes 0-9/10"}, {"Content-Length", "10"}});
        reply.write("0123");
    });
    EXPECT_EQ(download(kId), kSuccess);
    EXPECT_TRUE(has_the_content());
    EXPECT_THAT(ranges_asked(), IsSupersetOf({"bytes=4-9"}));
    EXPECT_TRUE(log_.contains("retrying with 1 stream(s) in 2s"));
}

TEST_F(HubDownload, AResumeCountsWhatIsThereFromTheStartAndIsLogged) {
    start_with("0123456789");
    serve_hub([this](const ServedRequest& request, Reply& reply) {
        // Takes the one digit after `bytes=`, which is enough because no range of a ten-byte file
        // starts beyond 9.
        const std::size_t first = parse_integer<std::size_t>(request.header("Range")->substr(6, 1)).value();
        reply.send_head(206, {{"Content-Range", fmt::format("bytes {}-9/10", first)}});
        // One byte per answer: the attempts start at bytes 0, 1, 2 and 3. After the fourth the
        // download gives up with four bytes on disk, which is the partial size expected below.
        reply.write(content_.substr(first, 1));
    });
    EXPECT_NE(download(kId), kSuccess);
    EXPECT_EQ(info(kId).partial_size, 4);
    EXPECT_TRUE(log_.contains("Download of " + kId + " interrupted at byte 1 of 10"));
    EXPECT_TRUE(log_.contains("Resuming download of " + kId + " from byte 3"));

    events.clear();
    serve_hub();
    EXPECT_EQ(download(kId), kSuccess);
    // Progress starts from the four bytes already there, not from zero.
    EXPECT_EQ(events.payloads("model-download-progress").front()["downloaded"], 4);
    EXPECT_TRUE(has_the_content());
    EXPECT_EQ(info(kId).partial_size, 0);
}

TEST_F(HubDownload, StartsAgainWhenTheFileHasChangedSinceItsPartialBegan) {
    start_with("0123456789", false);
    serve_hub([this](const ServedRequest& request, Reply& reply) {
        if (request.header("Range") != "bytes=0-9") return reply.send_file(content_);
        reply.send_head(206, {{"Content-Range", "bytes 0-9/10"}, {"Content-Length", "10"}, {"ETag", "\"v1\""}});
        reply.write("0123");
    });
    auto ended = begin(kId);
    // The cut leads to a pause before the retry. Cancelling there leaves a partial file of four
    // bytes that began under the tag `v1`.
    EXPECT_TRUE(eventually([this] { return pauses_announced() > 0; }));
    manager->cancel_download(kId);
    EXPECT_EQ(ended.get(), kSuccess);

    // The new content has the same length and the catalog has no digest, so neither would reveal a
    // mixture. Joining the old start to the new rest would give `0123efghij`.
    content_ = "abcdefghij";
    serve_hub([this](const ServedRequest& request, Reply& reply) {
        const platform::HttpHeaders now{{"ETag", "\"v2\""}};
        // A server whose file no longer matches If-Range answers with 200 and the whole file
        // instead of the range.
        request.header("If-Range") ? reply.send(200, content_, now) : reply.send_file(content_, now);
    });
    EXPECT_EQ(download(kId), kSuccess);
    EXPECT_TRUE(has_the_content());
    EXPECT_TRUE(std::ranges::any_of(
        server.requests(), [](const ServedRequest& request) { return request.header("If-Range") == "\"v1\""; }));
    EXPECT_TRUE(log_.contains("has changed on the server since its download began; starting again"));
}

TEST_F(HubDownload, NeverPublishesWhatAServerGetsWrong) {
    start_with("0123456789");
    // Serves the right bytes under the given tag and commit, so that only these two can be at
    // fault.
    const auto described_as = [this](std::string tag, std::string commit) -> Handler {
        return [=, this](const ServedRequest&, Reply& reply) {
            reply.send_file(content_, {{"ETag", tag}, {"X-Repo-Commit", commit}});
        };
    };
    // These headers promise ten bytes whatever the body holds.
    const platform::HttpHeaders headers{{"ETag", "tag"}, {"X-Repo-Commit", "c0ffee"}, {"X-Linked-Size", "10"}};
    // Each case starts from the partial `0123`. The first answers a range with the whole file, the
    // second completes it to the right length with wrong bytes, and the third has fewer bytes than
    // promised. In the others the tag or the commit, which name files and folders in the cache,
    // would lead out of their place: three steps up from blobs or snapshots is the test's own
    // folder, where `escaped` would appear.
    const std::pair<Handler, std::string_view> cases[] = {
        {[=](const ServedRequest&, Reply& reply) { reply.send(200, "0123456789", headers); },
         "not the range from byte 4"},
        {[=](const ServedRequest&, Reply& reply) { reply.send_file("0123XXXXXX", headers); }, "file is corrupt"},
        {[=](const ServedRequest&, Reply& reply) { reply.send_file("01234", headers); }, "not the range from byte"},
        {described_as("../../../escaped", "c0ffee"), "InvalidHeader(ETag)"},
        {described_as("tag", "../../../escaped"), "InvalidHeader(X-Repo-Commit)"},
        {described_as("tag", ".."), "InvalidHeader(X-Repo-Commit)"},
    };
    for (const auto& [handler, error] : cases) {
        // Written anew for each case, as the one before may have changed or removed it.
        folder.write(kPartial, "0123");
        serve(handler);
        EXPECT_THAT(download(kId), HasSubstr(error));
        EXPECT_FALSE(info(kId).is_downloaded || exists(kCache + "/snapshots") || exists("escaped")) << error;
    }
}

TEST_F(HubDownload, KeepsOffAFileThatAnotherProgramIsFetching) {
    start_with("0123456789");
    serve_hub();
    folder.write(kPartial, "longer than the file, in another client's format");
    {
        // The lock goes by the file's tag and is held until the end of this block, so the second
        // download finds it free.
        const auto lock = must(platform::try_lock_file(folder / (kCache + "/blobs/tag.lock")));
        EXPECT_THAT(download(kId), HasSubstr("LockAcquisition("));
    }
    // The partial is longer than the ten bytes of the file and cannot be its start, so it must be
    // replaced, not continued.
    EXPECT_EQ(download(kId), kSuccess);
    EXPECT_TRUE(has_the_content());
}

TEST_F(HubDownload, TriesFourTimesAndTrustsNoMirrorWithoutADigest) {
    distribution.model_mirrors = {server.url("/mirror")};
    start_with("x", false);
    serve([](const ServedRequest&, Reply& reply) { reply.send(503); });
    EXPECT_EQ(download(kId), "Hugging Face download failed after 4 attempt(s): HttpStatus(503 Service Unavailable)");
    // Exactly four requests, one for each attempt, so the configured mirror was not asked. Without
    // a digest nothing could prove that its file is the right one.
    EXPECT_EQ(server.requests().size(), 4);
    // The pause doubles each time. There are three of them, since none follows the last attempt.
    EXPECT_TRUE(log_.contains(" in 2s\n") && log_.contains(" in 4s\n") && log_.contains(" in 8s\n"));
    EXPECT_FALSE(info(kId).is_downloading);
}

TEST_F(HubDownload, GivesUpAfterAStallWithOneStream) {
    start_with("x");
    serve([this](const ServedRequest&, Reply& reply) { stall(reply); });
    // Stalls do not use up the usual four attempts: after the first the download tries once more
    // with a single stream, and a second stall ends it.
    EXPECT_EQ(wait_out(begin(kId)),
              "Hugging Face download failed after 2 attempt(s): transfer stalled: no progress for 60s");
    EXPECT_TRUE(log_.contains("attempt 1/4 stalled for " + kId + " using 4 concurrent stream(s); retrying with 1"));
}

TEST_F(HubDownload, OnlyAMinuteWithoutBytesInTheTransferIsAStall) {
    start_with("0123456789");
    // Each answer comes well within the time that one read may take, but together they take more than a minute.
    const auto slow = [this](const Handler& handler) {
        // Waits for 35 seconds of the fake clock, looking every real millisecond. The time passes
        // only because the loop further down advances it.
        return [this, handler](const ServedRequest& request, Reply& reply) {
            const Instant asked = clock.now();
            while (clock.now() - asked < 35s) std::this_thread::sleep_for(1ms);
            handler(request, reply);
        };
    };
    const auto described_slowly = [](const ServedRequest& request) { return request.header("Range") == "bytes=0-0"; };
    // Slowness hits the redirect and the content alike, 35 + 35 = 70 seconds per range. For the
    // description this is fine, as the limit of 60 seconds does not cover it. For a range of the
    // file it means more than a minute without a byte, in the first attempt and again in the
    // second.
    const std::pair<std::function<bool(const ServedRequest&)>, std::string_view> cases[] = {
        // The description and the size of the file, before the first byte.
        {described_slowly, kSuccess},
        // The redirect of each range, and the range itself.
        {std::not_fn(described_slowly),
         "Hugging Face download failed after 2 attempt(s): transfer stalled: no progress for 60s"},
    };
    for (const auto& [is_slow, outcome] : cases) {
        must(remove_path(folder / kCache));
        serve_hub();
        // serve_hub() installs the usual handler, and handler() fetches it back to be wrapped. The
        // wrapper thus delays the redirect as well as the content.
        serve([is_slow, quick = handler(), slowly = slow(handler())](const ServedRequest& request, Reply& reply) {
            is_slow(request) ? slowly(request, reply) : quick(request, reply);
        });
        // From here on this thread drives the time, one second for each 5 ms of waiting, until the
        // download has ended.
        auto ended = begin(kId);
        while (ended.wait_for(5ms) != std::future_status::ready) clock.advance(1s);
        EXPECT_EQ(ended.get(), outcome);
        // The server's answers that came too late go out to no one.
        clock.advance(60s);
        if (outcome == kSuccess) {
            EXPECT_TRUE(has_the_content());
        }
    }
}

TEST_F(HubDownload, ABadChecksumIsNoStallHoweverLongItsCheckTakes) {
    start_with("0123456789");
    // As long as the content in the catalog, so that only the digest can tell them apart.
    content_ = "0123XXXXXX";
    serve_hub();
    events.listen("model-verification-started", [this](const Event&) {
        // Far more than the stall limit passes while the check is announced. Once nobody waits for
        // the clock, the watch over the transfer has ended too; had it counted this time, the
        // error below would speak of a stall.
        clock.advance(2 * kStallLimit);
        EXPECT_TRUE(eventually([this] { return clock.waiters() == 0; }));
    });
    EXPECT_EQ(download(kId),
              "Hugging Face download failed after 4 attempt(s): VerificationError(Download verification failed for "
              "model " +
                  kId + ": file is corrupt. Please retry.)");
}

TEST_F(HubDownload, ACancelOnceTheBytesAreInLeavesTheirCheckTheGrace) {
    // Many blocks to hash and to store.
    content_ = random_bytes(3 << 20);
    const struct {
        bool with_digest;
        bool runs_out;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    // Atomic because the listener may run on the download's thread while this one sets them for
    // the next case.
    std::atomic<bool> cancels = true;
    std::atomic<bool> runs_out = false;
    events.listen("model-download-progress", [&](const Event& event) {
        // Acts only on the report that the last byte is in, the moment when nothing but the check
        // and the publishing remain.
        if (!cancels || event.payload.value("downloaded", 0ULL) != content_.size()) return;
        manager->cancel_download(kId);
        if (!runs_out) return;
        // Waits until the grace period is being timed, as an advance before that would not count
        // towards it.
        EXPECT_TRUE(eventually([this] { return clock.waiters() == 1; }));
        // Earlier cases have logged the same message, so the search starts behind what is there
        // now.
        const std::size_t logged = log_.text().size();
        // The listener does not return before the log confirms that the grace is over. This holds
        // the download up, so it cannot finish in time by chance.
        clock.advance(kCancelGrace);
        EXPECT_TRUE(eventually([&] { return log_.text().find("did not end within 5s", logged) != std::string::npos; }));
    });

    for (const auto& example : cases) {
        SCOPED_TRACE(fmt::format("digest {}, runs out {}", example.with_digest, example.runs_out));
        must(remove_path(folder / kCache));
        // Ends the old manager before restart() replaces the catalog it was started with.
        manager.reset();
        restart(example.with_digest);
        serve_hub();
        events.clear();
        cancels = true;
        runs_out = example.runs_out;
        // A cancelled download returns kSuccess too, so the events and the files have to show
        // which way it ended.
        EXPECT_EQ(download(kId), kSuccess);
        if (!example.runs_out) {
            EXPECT_EQ(events.names().back(), "model-download-complete");
            EXPECT_TRUE(has_the_content());
            continue;
        }
        EXPECT_THAT(events_but_progress(), Not(Contains("model-download-complete")));
        EXPECT_FALSE(info(kId).is_downloaded);
        // Running out of grace costs no bytes: the partial stays whole.
        EXPECT_EQ(size_of(kPartial), content_.size());

        // The next download only checks what is there.
        cancels = false;
        const std::size_t asked_before = server.requests().size();
        EXPECT_EQ(download(kId), kSuccess);
        EXPECT_TRUE(has_the_content());
        // Only the one-byte request for the description may go out, since no byte of the file is
        // lacking.
        for (std::size_t index = asked_before; index < server.requests().size(); ++index) {
            EXPECT_EQ(server.requests()[index].header("Range"), "bytes=0-0");
        }
    }
}

TEST_F(HubDownload, FallsBackToEachMirrorInTurn) {
    // The slashes at the end of the second address must not get into the request: the target
    // expected below has a single one after `good`.
    distribution.model_mirrors = {server.url("/corrupt"), server.url("/good//")};
    start_with("0123456789");
    serve([](const ServedRequest&, Reply& reply) { reply.send(404); });
    EXPECT_EQ(download(kId), "Download failed from Hugging Face (HttpStatus(404 Not Found)) and 2 mirror(s)");

    serve([this](const ServedRequest& request, Reply& reply) {
        if (request.target == kResolve) return reply.send(404);
        // The corrupt mirror sends ten bytes as promised, but others. The digest rejects them and
        // the next mirror gets its turn.
        reply.send_file(request.target == "/good/org/name/pr/1/model.gguf" ? content_ : "9876543210");
    });
    EXPECT_EQ(download(kId), kSuccess);
    // A file from a mirror is stored straight in the models folder and not in the hub's cache.
    EXPECT_EQ(content_of("models/model.gguf"), content_);
    EXPECT_TRUE(has_the_content());
}

TEST_F(HubDownload, CanBeCancelledInAPauseAndWhileStreamsWaitForEachOther) {
    // One byte more than a range makes two ranges, the second of a single byte.
    start_with(std::string(kRangeSize + 1, 'x'));
    // Cancels only after the wanted state is reached, and expects the call to end without an
    // error.
    const auto cancel_once = [this](const std::function<bool()>& is_under_way) {
        auto ended = begin(kId);
        EXPECT_TRUE(eventually(is_under_way));
        manager->cancel_download(kId);
        EXPECT_EQ(ended.get(), kSuccess);
    };

    serve([](const ServedRequest&, Reply& reply) { reply.send(500); });
    // A pause that is announced may not have begun yet. The waiter on the clock shows that the
    // cancel meets the wait itself.
    cancel_once([this] { return pauses_announced() > 0 && clock.waiters() > 0; });
    serve_hub([this](const ServedRequest& request, Reply& reply) {
        // The second range arrives but has to wait for the stalled first one, as the file is
        // written in order. The cancel must release both.
        request.header("Range") == "bytes=0-9999999" ? reply.stall() : reply.send_file(content_);
    });
    cancel_once([this] { return ranges_asked().size() == 3; });
    EXPECT_THAT(events_but_progress(), ElementsAre("model-download-cancelled", "model-download-cancelled"));
    EXPECT_FALSE(info(kId).is_downloaded);
}

}  // namespace
}  // namespace quenlix::testing
