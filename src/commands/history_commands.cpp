/*
 * Answers the pages' history commands by passing them on to the HistoryManager taken from the
 * context. Retrying a transcription also brings in the transcription manager, the post-processor
 * and the pool's stop token. The two retention commands write the setting first and then start a
 * clean-up.
 */
#include "commands/history_commands.h"

#include "base/text.h"
#include "base/thread_pool.h"
#include "dictation/retranscription.h"
#include "managers/history/history_manager.h"
#include "managers/transcription/transcription_manager.h"
#include "post_process/post_processor.h"

namespace quenlix {

Result<PaginatedHistory> get_history_entries(const CommandContext& context, std::optional<std::int64_t> cursor,
                                             std::optional<std::size_t> limit) {
    return context.get<HistoryManager>().get_history_entries(cursor, limit);
}

Result<void> toggle_history_entry_saved(const CommandContext& context, std::int64_t id) {
    return context.get<HistoryManager>().toggle_saved(id);
}

Result<std::string> get_audio_file_path(const CommandContext& context, const std::string& file_name) {
    ASSIGN_OR_RETURN(const fs::path path, context.get<HistoryManager>().get_audio_file_path(file_name));
    std::string text = to_utf8(path);
    // A file name may hold bytes that are not valid UTF-8, which a JSON string cannot carry, so
    // such a path becomes an error.
    if (!is_valid_utf8(text)) return fail("Invalid file path");
    return text;
}

Result<void> delete_history_entry(const CommandContext& context, std::int64_t id) {
    return context.get<HistoryManager>().delete_entry(id);
}

Result<void> retry_history_entry_transcription(const CommandContext& context, std::int64_t id) {
    // The pool's stop token lets a stop request to the pool reach a retry that is under way.
    return retranscribe_entry(id, context.get<HistoryManager>(), context.get<TranscriptionManager>(),
                              context.get<PostProcessor>(), context.get<ThreadPool>().stop_token());
}

Result<void> update_history_limit(const CommandContext& context, std::size_t limit) {
    // Stored before the clean-up, which is not given the limit as an argument.
    context.settings().set(&AppSettings::history_limit, limit);
    return context.get<HistoryManager>().cleanup_old_entries();
}

Result<void> update_recording_retention_period(const CommandContext& context, const std::string& period) {
    const auto value = enum_named<RecordingRetentionPeriod>(period);
    // Checked before anything is stored, so an unknown name leaves the setting as it was and
    // deletes nothing.
    if (!value) return fail("Invalid retention period: {}", period);
    context.settings().set(&AppSettings::recording_retention_period, *value);
    return context.get<HistoryManager>().cleanup_old_entries();
}

}  // namespace quenlix
