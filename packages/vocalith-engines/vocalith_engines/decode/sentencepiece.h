#pragma once

#include <span>

#include "vocalith_engines/decode/tokens.h"

namespace vocalith_engines {

/// U+2581, which stands for the space before a word.
constexpr std::string_view kWordMarker = "▁";

std::string markers_to_spaces(std::string_view text);

/// Whether the piece steers the decoder, as "<|en|>" does, instead of being text.
bool is_control_token(std::string_view piece);

/// Appends that byte, or else the piece.
void append_piece(std::string& bytes, std::string_view piece);

/// Trims the text and closes the gap before each apostrophe.
std::string finish_text(std::string_view text);

/// The text of the ids, less control tokens, "<unk>" and "<pad>".
std::string decode_token_ids(const std::vector<std::string>& tokens, std::span<const TokenId> ids);

/// Turns a white-space character into a plain space before a word, and drops it elsewhere and at the very start.
std::string tidy_spaces(std::string_view text);

}  // namespace vocalith_engines
