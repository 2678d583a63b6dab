#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quenlix {

/// `text` with each secret in it replaced by "[REDACTED]": as it stands, and within any JSON string in it however
/// that is escaped, also when the string holds JSON in turn. Servers quote a request in all of these ways.
std::string redact(std::string_view text, std::span<const std::string_view> secrets);

}  // namespace quenlix
