#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct crypto_hash_sha256_state;

namespace quenlix {

/// Standard Base64 with padding.
std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

std::string to_hex(std::string_view bytes);

/// Unpredictable bytes from the operating system.
std::string random_bytes(std::size_t count);

class Sha256 {
public:
    Sha256();
    ~Sha256();

    void update(std::string_view bytes);

    /// The digest in lower-case hexadecimal. Nothing may be added afterwards.
    std::string finish();

private:
    std::unique_ptr<crypto_hash_sha256_state> state_;
};

}  // namespace quenlix
