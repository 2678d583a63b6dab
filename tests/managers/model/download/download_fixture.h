#pragma once

#include <future>

#include "base/crypto.h"
#include "managers/model/download/model_downloader.h"
#include "model_fixture.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/loopback_server.h"

namespace quenlix::testing {

inline std::string sha256(std::string_view bytes) {
    Sha256 hash;
    hash.update(bytes);
    return hash.finish();
}

/// Downloads from a loopback server, which is the file server, the hub and the mirror at once.
class DownloadFixture : public ModelFixture {
protected:
    using Handler = LoopbackServer::Handler;

    DownloadFixture() { distribution.model_server = server.url(); }

    void serve(Handler handler) { *handler_.lock() = std::move(handler); }
    Handler handler() const { return handler_.copy(); }
    void serve_file(std::string content) {
        serve([content = std::move(content)](const ServedRequest&, Reply& reply) { reply.send_file(content); });
    }

    /// Begins a download, and the model manager if the test has not. The future holds the error text.
    std::future<std::string> begin(const std::string& model_id) {
        if (!manager) start();
        return std::async(std::launch::async, [this, model_id] {
            ModelDownloader downloader(*manager, distribution, events, clock, shutdown.get_token(), server.url("/"));
            return error_of(downloader.download_model(model_id));
        });
    }

    /// Runs a download, letting every pause between attempts pass at once. The time of a transfer stands still.
    std::string download(const std::string& model_id) {
        // The log keeps the pauses of the test's earlier downloads, which must not move this one's clock.
        const std::size_t announced_before = pauses_announced();
        auto ended = begin(model_id);
        for (std::size_t pauses_passed = announced_before; ended.wait_for(1ms) != std::future_status::ready;) {
            // Once a pause is announced, nothing else waits on the clock until it is over.
            if (pauses_announced() > pauses_passed && clock.waiters() > 0) {
                clock.advance(8s);
                ++pauses_passed;
            }
        }
        return ended.get();
    }

    std::size_t pauses_announced() const {
        const std::string text = log_.text();
        std::size_t count = 0;
        for (std::size_t at = 0; (at = text.find("; retrying with ", at)) != text.npos; ++at) ++count;
        return count;
    }

    /// Lets a minute pass whenever the server has been told to be silent, until the download gives up.
    std::string wait_out(std::future<std::string> ended) {
        while (ended.wait_for(20ms) != std::future_status::ready) {
            if (silent_connections_ > 0 || clock.waiters() > 0) clock.advance(60s);
        }
        return ended.get();
    }

    void stall(Reply& reply) {
        ++silent_connections_;
        reply.stall();
        --silent_connections_;
    }

    std::vector<std::string> events_but_progress() const {
        auto names = events.names();
        std::erase(names, "model-download-progress");
        return names;
    }

    std::string content_of(const std::string& name) const { return read_file(folder / name).value_or("(missing)"); }
    std::uint64_t size_of(const std::string& name) const { return size_of_file(folder / name).value_or(0); }

    static constexpr std::string_view kSuccess = "(no error)";

private:
    Guarded<Handler> handler_;
    std::atomic<int> silent_connections_ = 0;

protected:
    CapturedLog log_;
    FakeClock clock;
    std::stop_source shutdown;
    LoopbackServer server{[this](const ServedRequest& request, Reply& reply) { handler_.copy()(request, reply); }};
};

}  // namespace quenlix::testing
