/*
 * Declares the queries about macOS features together with the two records they answer with. Each
 * struct has a describe() overload that lists its fields by name, so that code working from
 * descriptions can handle the record without knowing the struct. The defaults of the members
 * matter, as get_secure_input_status() answers with a record on which nothing has been set.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"

// The pages also ask about features that only macOS has. On our systems the answer is always no.

namespace quenlix {

struct SecureInputStatus {
    bool enabled = false;
    bool sustained = false;
    // The process id and the name are optional one by one, so a reader must not take one as proof
    // of the other.
    std::optional<std::int32_t> culprit_pid;
    std::optional<std::string> culprit_name;
    bool fallback_active = false;
    std::vector<std::string> covered_bindings;
    std::vector<std::string> degraded_bindings;
    std::vector<std::string> uncovered_bindings;
    bool recorder_blocked = false;
};

// Chosen by the Type<> tag, so it needs no object of the struct and can be evaluated at compile
// time.
constexpr auto describe(Type<SecureInputStatus>) {
    using Self = SecureInputStatus;
    // The list is kept by hand: a new member of the struct needs its own field() entry here, or
    // the description will not mention it. The strings are the names that users of the description
    // see, so renaming one changes the record for them even if the member keeps its name.
    return record("SecureInputStatus",
                  documented(field("enabled", &Self::enabled), "Secure input is currently enabled (live check)"),
                  documented(field("sustained", &Self::sustained),
                             "Enabled continuously long enough to be considered stuck (not just a\n"
                             "password field gaining momentary focus)"),
                  field("culprit_pid", &Self::culprit_pid), field("culprit_name", &Self::culprit_name),
                  documented(field("fallback_active", &Self::fallback_active),
                             "Carbon fallback registrations are currently active"),
                  documented(field("covered_bindings", &Self::covered_bindings),
                             "Binding ids shadow-registered with identical semantics"),
                  documented(field("degraded_bindings", &Self::degraded_bindings),
                             "Side-specific binding ids widened to match either side while shadowed"),
                  documented(field("uncovered_bindings", &Self::uncovered_bindings),
                             "Binding ids that cannot fire at all (e.g. fn+key, registration failure)"),
                  documented(field("recorder_blocked", &Self::recorder_blocked),
                             "The user tried to record a shortcut while secure input was active.\n"
                             "Treated as user impact even when every binding is covered, so the\n"
                             "warning banner appears and explains why recording refused."));
}

// The counters start at zero and the culprit is absent by default. No report is filled in on this
// platform, because run_keyboard_diagnostic() fails before making one.
struct KeyboardDiagnosticReport {
    bool secure_input_enabled = false;
    std::optional<std::int32_t> culprit_pid;
    std::optional<std::string> culprit_name;
    std::uint32_t key_down = 0;
    std::uint32_t key_up = 0;
    std::uint32_t flags_changed = 0;
    std::uint32_t mouse = 0;
    std::uint32_t duration_ms = 0;
};

constexpr auto describe(Type<KeyboardDiagnosticReport>) {
    using Self = KeyboardDiagnosticReport;
    // Follows the order of the members in the struct; the member pointers tie the names to the
    // values, so the order does not decide which value a name gets.
    return record(
        "KeyboardDiagnosticReport", field("secure_input_enabled", &Self::secure_input_enabled),
        field("culprit_pid", &Self::culprit_pid), field("culprit_name", &Self::culprit_name),
        documented(field("key_down", &Self::key_down), "Counts only — key identity is deliberately never captured."),
        field("key_up", &Self::key_up), field("flags_changed", &Self::flags_changed), field("mouse", &Self::mouse),
        field("duration_ms", &Self::duration_ms));
}

SecureInputStatus get_secure_input_status(const CommandContext& context);
// The result is an error whatever the duration is, including when it is left out.
Result<KeyboardDiagnosticReport> run_keyboard_diagnostic(const CommandContext& context,
                                                         std::optional<std::uint32_t> duration_secs);
bool check_apple_intelligence_available(const CommandContext& context);
// Wrapped in a Result although this implementation cannot fail; callers still have to unwrap the
// answer.
Result<bool> is_laptop(const CommandContext& context);

}  // namespace quenlix
