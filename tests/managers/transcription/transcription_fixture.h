/*
 * Provides the base class for tests of the transcription manager, built on a scripted native
 * library, a fake clock and temporary model files. A test may hold a library call by name, or let
 * it throw, through the library's single `on_call` hook, so a later choice replaces an earlier
 * one. Held calls block the manager's own threads until `release`.
 */
#pragma once

#include <atomic>
#include <future>

#include <gmock/gmock.h>

#include "managers/transcription/transcription_manager.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/fake_clock.h"
#include "support/test_models.h"
#include "support/vocalith/scripted_vocalith.h"

namespace quenlix::testing {

/// A manager over the scripted native library, with the native models "first" (selected) and "second" installed.
class TranscriptionTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so that no thread of the manager is still stuck in a
    // held call when the manager is taken down.
    ~TranscriptionTest() override { release(); }

    // Called while `manager` is being constructed. The files must exist before `start` so that the
    // registry finds them, and the events of this setup are cleared so that tests see only their
    // own.
    ModelManager& install_models() {
        models.folder.write("models/first.bin", "weights");
        models.folder.write("models/second.bin", "weights");
        ModelManager& registry = models.start();
        settings.set(&AppSettings::selected_model, "first");
        models.events.clear();
        return registry;
    }

    /// The next call of that name into the library waits for `release`.
    void hold(std::string name) {
        library.on_call = [this, name](std::string_view call) {
            // Only the first matching call blocks, as the exchange lets later ones pass. Neither
            // flag is reset, so a test can hold one call.
            if (call == name && !is_holding.exchange(true)) released.wait(false);
            return VOCALITH_OK;
        };
    }

    [[nodiscard]] bool reaches_the_hold() const {
        return eventually([this] { return is_holding.load(); });
    }

    void release() {
        // The flag must change before the notification, since a woken waiter checks it again.
        released = true;
        released.notify_all();
    }

    void throw_in(std::string name) {
        library.on_call = [name](std::string_view call) -> vocalith_status {
            // Every call of that name throws, not just the first.
            if (call == name) throw std::runtime_error("boom");
            return VOCALITH_OK;
        };
    }

    /// The text, or "error: " and the message.
    std::string transcribe() {
        const auto text = manager.transcribe(samples);
        return text ? *text : "error: " + text.error();
    }

    std::future<std::string> transcribe_in_background() {
        return std::async(std::launch::async, [this] { return transcribe(); });
    }

    /// Each "model-state-changed" as the values that it sets, in order: "loading_started first".
    std::vector<std::string> state_events() const {
        std::vector<std::string> lines;
        for (const Json& payload : models.events.payloads("model-state-changed")) {
            std::string& line = lines.emplace_back();
            for (const Json& value : payload) {
                // Values that are not strings, such as null, are skipped, so an event without a
                // name or an error gives a shorter line.
                if (value.is_string()) line += (line.empty() ? "" : " ") + value.get<std::string>();
            }
        }
        return lines;
    }

    std::atomic<bool> is_holding = false;
    std::atomic<bool> released = false;
    std::atomic<bool> is_recording = false;
    const std::vector<float> samples = std::vector<float>(32000, 0.5f);
    CapturedLog log;
    ScriptedVocalith library;
    FakeClock clock;
    TestModels models;
    SettingsStore& settings = models.settings;
    // Declared last because it uses the members above: they are built before it and outlive it.
    TranscriptionManager manager{settings, install_models(), models.events, clock,
                                 [this] { return is_recording.load(); }};
};

}  // namespace quenlix::testing
