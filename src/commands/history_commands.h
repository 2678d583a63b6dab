#pragma once

#include "commands/command_context.h"
#include "managers/history/history_entry.h"

namespace quenlix {

Result<PaginatedHistory> get_history_entries(const CommandContext& context, std::optional<std::int64_t> cursor,
                                             std::optional<std::size_t> limit);
Result<void> toggle_history_entry_saved(const CommandContext& context, std::int64_t id);
Result<std::string> get_audio_file_path(const CommandContext& context, const std::string& file_name);
Result<void> delete_history_entry(const CommandContext& context, std::int64_t id);
Result<void> retry_history_entry_transcription(const CommandContext& context, std::int64_t id);

/// These two store the setting and apply it at once. It stays stored when that fails.
Result<void> update_history_limit(const CommandContext& context, std::size_t limit);
Result<void> update_recording_retention_period(const CommandContext& context, const std::string& period);

}  // namespace quenlix
