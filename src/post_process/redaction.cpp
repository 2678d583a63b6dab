#include "post_process/redaction.h"

#include "base/json.h"
#include "base/text.h"
#include "settings/logging.h"

namespace quenlix {
namespace {

/// JSON inside a JSON string inside another is as deep as any server has been seen to quote.
constexpr int kDeepestQuote = 3;

/// Where the JSON string that begins with the quote at `start` ends, or else the first place that cannot be in one.
std::size_t end_of_string(std::string_view text, std::size_t start) {
    for (std::size_t at = start + 1; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        } else if (static_cast<unsigned char>(text[at]) < 0x20) {
            return at;
        }
    }
    return text.size();
}

std::string redact_at_depth(std::string_view text, std::span<const std::string_view> secrets, int depth) {
    std::string plain(text);
    for (const std::string_view secret : secrets) plain = replace_all(plain, secret, kRedactedSecret);
    if (depth == kDeepestQuote) return plain;

    std::string redacted;
    std::size_t copied = 0;
    for (std::size_t start = plain.find('"'); start != plain.npos; start = plain.find('"', start + 1)) {
        const std::size_t end = end_of_string(plain, start);
        const auto string = parse_json(std::string_view(plain).substr(start, end - start));
        if (string && string->is_string()) {
            const auto& inner = string->get_ref<const std::string&>();
            if (std::string hidden = redact_at_depth(inner, secrets, depth + 1); hidden != inner) {
                redacted.append(plain, copied, start - copied);
                redacted += to_json_text(hidden);
                copied = end;
            }
        }
        // A quote that closes one string does not open the next.
        start = end - 1;
    }
    return redacted.append(plain, copied);
}

}  // namespace

std::string redact(std::string_view text, std::span<const std::string_view> secrets) {
    return redact_at_depth(text, secrets, 0);
}

}  // namespace quenlix
