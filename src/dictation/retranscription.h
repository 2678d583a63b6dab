#pragma once

#include <cstdint>
#include <stop_token>

#include "base/result.h"

namespace quenlix {

class HistoryManager;
class PostProcessor;
class TranscriptionManager;

/// Transcribes an entry's recording again and replaces its texts; nothing is pasted. Blocks meanwhile.
/// A failure leaves the entry as it was.
Result<void> retranscribe_entry(std::int64_t id, HistoryManager& history, TranscriptionManager& transcription,
                                PostProcessor& post_processor, std::stop_token stop);

}  // namespace quenlix
