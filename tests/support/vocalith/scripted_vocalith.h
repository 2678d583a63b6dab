#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/guarded.h"
#include "vocalith.h"

namespace quenlix::testing {

/// Stands in for the native library while it lives, in a test program that links `scripted_vocalith`. Only the
/// records' initialisers remain the real ones. Set the fields before the calls that read them.
struct ScriptedVocalith {
    struct Device {
        const char* name;
        const char* description;
        const char* kind;
        const char* id;
        std::uint32_t type;
        std::uint64_t memory = 0;
        bool is_readable = true;
    };

    ScriptedVocalith();
    ~ScriptedVocalith();

    /// Has every call of that name fail: "init", "load", "session", "run", "begin", "feed" or "finalize".
    void fail(std::string call, vocalith_status status);

    /// The calls so far, each with its name first: "run task=0 language=de target=- prompt=-", "free model".
    std::vector<std::string> calls() const { return recorded.copy(); }
    std::size_t count(std::string_view name) const;
    std::string last(std::string_view name) const;

    void log(std::uint32_t level, const char* message) const { log_callback(level, message, nullptr); }

    std::vector<Device> devices{{"CPU", "Scripted processor", "cpu", nullptr, VOCALITH_DEVICE_CPU}};
    const char* architecture = "whisper";
    std::vector<const char*> languages{"en", "de", "zh"};
    bool translates = true;
    bool streams = true;

    /// The result of a run. A stream commits one piece with each feed, shows the next as tentative, and ends with all.
    const char* text = "batch text";
    const char* detected_language = nullptr;
    std::vector<std::string> stream_pieces{"live", " text"};
    /// The rest of a run's result, handed out as it stands.
    const char* raw_text = nullptr;
    std::vector<vocalith_segment> segments;
    std::vector<vocalith_speaker_segment> speaker_segments;
    std::vector<vocalith_word> words;
    std::vector<vocalith_token> tokens;
    vocalith_timings timings{};

    /// Decides a call's status from its name, on the caller's thread. It may also block or throw.
    std::function<vocalith_status(std::string_view call)> on_call = [](std::string_view) { return VOCALITH_OK; };

    Guarded<std::vector<std::string>> recorded;
    /// The records read from the result, in order: "segment 0", "timings".
    Guarded<std::vector<std::string>> reads;
    vocalith_log_callback log_callback = nullptr;
};

}  // namespace quenlix::testing
