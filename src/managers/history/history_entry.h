#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/describe.h"
#include "base/json_fwd.h"

namespace quenlix {

struct HistoryEntry {
    std::int64_t id = 0;
    /// Of the WAV file in the recordings folder.
    std::string file_name;
    /// Unix seconds.
    std::int64_t timestamp = 0;
    /// The user's mark that keeps the entry from the clean-up.
    bool saved = false;
    std::string title;
    /// Before any rewrite. Empty for a failed dictation.
    std::string transcription_text;
    std::optional<std::string> post_processed_text;
    std::optional<std::string> post_process_prompt;
    bool post_process_requested = false;

    bool operator==(const HistoryEntry&) const = default;
};

constexpr auto describe(Type<HistoryEntry>) {
    using Entry = HistoryEntry;
    return record("HistoryEntry", field("id", &Entry::id), field("file_name", &Entry::file_name),
                  field("timestamp", &Entry::timestamp), field("saved", &Entry::saved), field("title", &Entry::title),
                  field("transcription_text", &Entry::transcription_text),
                  field("post_processed_text", &Entry::post_processed_text),
                  field("post_process_prompt", &Entry::post_process_prompt),
                  field("post_process_requested", &Entry::post_process_requested));
}

struct PaginatedHistory {
    /// Highest id first.
    std::vector<HistoryEntry> entries;
    bool has_more = false;
};

constexpr auto describe(Type<PaginatedHistory>) {
    return record("PaginatedHistory", field("entries", &PaginatedHistory::entries),
                  field("has_more", &PaginatedHistory::has_more));
}

/// Tells the pages of a change: "added" and "updated" come with the entry, "deleted" and "toggled" with its id.
struct HistoryUpdatePayload {
    std::string_view action;
    std::variant<HistoryEntry, std::int64_t> subject;
};

constexpr auto describe(Type<HistoryUpdatePayload>) {
    return CustomDescription{"HistoryUpdatePayload",
                             R"({ action: "added"; entry: HistoryEntry } | { action: "updated"; entry: HistoryEntry })"
                             R"( | { action: "deleted"; id: number } | { action: "toggled"; id: number })"};
}

Json encode_custom(const HistoryUpdatePayload& payload);

/// The local time in English, whatever the locale: "March  5, 2025 -  9:07AM".
std::string history_title(std::int64_t timestamp);

}  // namespace quenlix
