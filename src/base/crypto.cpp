/*
 * Wraps libsodium's encoding, random and SHA-256 functions so that callers deal in strings of raw
 * bytes. The encoders size their output up front, terminator included, and then drop the
 * terminator. A `Sha256` takes any number of `update` calls, then one `finish`.
 */
#include "base/crypto.h"

#include <sodium.h>

namespace quenlix {
namespace {

const unsigned char* unsigned_data(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* writable_data(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    // The length counts the terminator: 3 bytes need 5 characters, of which 4 remain after the
    // pop.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), unsigned_data(bytes), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // The terminator.
    return text;
}

std::optional<std::string> base64_decode(std::string_view text) {
    // Decoded data is never longer than its text (4 characters give at most 3 bytes), so this is
    // room enough until `size` is known.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    // No set of ignorable characters is passed, so a space or line break fails the decoding. With
    // no end pointer either, leftover text after the data fails it too.
    if (sodium_base642bin(writable_data(bytes), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

std::string to_hex(std::string_view bytes) {
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), unsigned_data(bytes), bytes.size());
    text.pop_back();  // The terminator.
    return text;
}

std::string random_bytes(std::size_t count) {
    // A static's initialiser runs once, on the first call, and other threads arriving meanwhile
    // wait for it.
    [[maybe_unused]] static const int initialised = sodium_init();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

Sha256::Sha256() : state_(std::make_unique<crypto_hash_sha256_state>()) {
    crypto_hash_sha256_init(state_.get());
}

// Defined here, where the state's type is complete, because the header merely declares it and
// `unique_ptr` must be able to delete it.
Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) {
    crypto_hash_sha256_update(state_.get(), unsigned_data(bytes), bytes.size());
}

std::string Sha256::finish() {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256_final(state_.get(), writable_data(digest));
    return to_hex(digest);
}

}  // namespace quenlix
