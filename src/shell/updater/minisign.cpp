/*
 * Verifies minisign signatures with libsodium's Ed25519 and BLAKE2b functions. Key and signature
 * pass through the same decoding into lines and then into a record. Success needs equal key ids
 * and two valid signatures: one over the content, and one that binds the trusted comment to the
 * first.
 */
#include "shell/updater/minisign.h"

#include <optional>
#include <vector>

#include <sodium.h>

#include "base/crypto.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr std::string_view kTrustedComment = "trusted comment: ";

/// The second line of a key or signature file.
struct Record {
    /// "Ed" signs the content itself, "ED" its BLAKE2b digest.
    std::string algorithm;
    std::string key_id;
    std::string value;
};

const unsigned char* bytes_of(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::vector<std::string> lines_of(std::string_view file_in_base64) {
    // Text that is not Base64 becomes empty, which leaves too few lines for record_of to accept.
    // Line ends are unified so that no carriage return remains in the Base64 or in the signed
    // comment.
    const std::string file = replace_all(base64_decode(trim(file_in_base64)).value_or(""), "\r\n", "\n");
    const auto lines = split(file, '\n');
    return {lines.begin(), lines.end()};
}

std::optional<Record> record_of(const std::vector<std::string>& lines, std::size_t value_size) {
    const auto bytes = lines.size() < 2 ? std::nullopt : base64_decode(lines[1]);
    // Two bytes of algorithm and eight of key id precede the value, so a public key record has 10
    // + 32 = 42 bytes and a signature record 10 + 64 = 74.
    if (!bytes || bytes->size() != 10 + value_size) return std::nullopt;
    Record record{bytes->substr(0, 2), bytes->substr(2, 8), bytes->substr(10)};
    if (record.algorithm != "Ed" && record.algorithm != "ED") return std::nullopt;
    return record;
}

std::string blake2b(std::string_view content) {
    // The full 64 bytes, without a key: the signature covers exactly this digest, so another
    // length would make each "ED" signature fail.
    std::string digest(crypto_generichash_BYTES_MAX, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(), bytes_of(content),
                       content.size(), nullptr, 0);
    return digest;
}

bool is_signed(std::string_view message, std::string_view signature, const Record& key) {
    // libsodium reads a fixed 64 bytes through the signature pointer and is given no length, so
    // the size must be tested first. The key's size was settled by record_of.
    return signature.size() == crypto_sign_BYTES &&
           crypto_sign_verify_detached(bytes_of(signature), bytes_of(message), message.size(), bytes_of(key.value)) ==
               0;
}

}  // namespace

Result<void> verify_minisign(std::string_view content, std::string_view signature, std::string_view public_key) {
    // Calling this repeatedly is fine: it returns 1 when the library is already initialised, and
    // only a negative value means failure.
    if (sodium_init() < 0) return fail("The cryptography library could not be started");
    const auto key = record_of(lines_of(public_key), crypto_sign_PUBLICKEYBYTES);
    if (!key) return fail("The update signing key is not a minisign public key");

    const auto lines = lines_of(signature);
    const auto record = record_of(lines, crypto_sign_BYTES);
    // The line count is tested before lines[2] is read, and it also covers the use of lines[3]
    // below.
    if (!record || lines.size() < 4 || !lines[2].starts_with(kTrustedComment)) {
        return fail("The update's signature is not a minisign signature");
    }
    if (record->key_id != key->key_id) return fail("The update was signed with another key");

    const bool content_holds = record->algorithm == "ED" ? is_signed(blake2b(content), record->value, *key)
                                                         : is_signed(content, record->value, *key);
    // The signed message is the 64 signature bytes followed by the comment without its prefix, so
    // a comment taken from another signature does not pass.
    const bool comment_holds =
        is_signed(record->value + lines[2].substr(kTrustedComment.size()), base64_decode(lines[3]).value_or(""), *key);
    if (!content_holds || !comment_holds) return fail("The update's signature does not match");
    return {};
}

}  // namespace quenlix
