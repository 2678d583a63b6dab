/*
 * Seals and opens secrets with libsodium's secret box, under a random key kept in a file in the
 * user's configuration folder. Sealing makes that file on first use, and both directions read it
 * afresh on each call. What was sealed can be opened only while the same key file remains.
 */
#include "platform/data_protection.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <sodium.h>
#include <unistd.h>

#include "base/crypto.h"
#include "base/file.h"
#include "base/product.h"
#include "base/scope_exit.h"
#include "platform/linux/xdg.h"

namespace quenlix::platform {
namespace {

constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
// With a nonce of 24 bytes and a tag of 16 this is 40, so a secret of 10 bytes is sealed into 50.
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

const unsigned char* bytes_of(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* writable_bytes_of(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

auto last_error() {
    return fail_with(std::generic_category().message(errno));
}

Result<fs::path> key_file() {
    ASSIGN_OR_RETURN(const auto folder, config_folder());
    return folder / kApplicationIdentifier / "secret.key";
}

/// The key appears whole or not at all, and never replaces one that another process has just made.
Result<void> create_key(const fs::path& file) {
    RETURN_IF_ERROR(create_folders(file.parent_path()));
    // It lies beside the final file because link() works only within one file system.
    std::string temporary = file.native() + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());  // Mode 0600.
    if (descriptor < 0) return last_error();
    close(descriptor);
    const ScopeExit clean_up([&] { unlink(temporary.c_str()); });

    ASSIGN_OR_RETURN(auto key, File::open(temporary, OpenMode::Update));
    RETURN_IF_ERROR(key.write(random_bytes(crypto_secretbox_KEYBYTES)));
    // Synced before it is linked, so that the final name does not lead to a key still on its way
    // to the disk.
    RETURN_IF_ERROR(key.sync());
    // EEXIST means that another process was first. That counts as success, since protect then
    // reads the key from the file and so uses the winner's.
    if (link(temporary.c_str(), file.c_str()) != 0 && errno != EEXIST) return last_error();
    return {};
}

Result<std::string> read_key(const fs::path& file) {
    // It returns 1 when libsodium is already running, so repeated calls are fine and only a
    // negative result is a failure.
    if (sodium_init() < 0) return fail("libsodium did not start");
    ASSIGN_OR_RETURN(auto key, read_file(file, crypto_secretbox_KEYBYTES).context(fmt::format("cannot read {}", file)));
    if (key.size() != crypto_secretbox_KEYBYTES) return fail("{} is damaged", file);
    return key;
}

/// The protected bytes are a random nonce followed by a secret box.
class KeyFileProtection final : public DataProtection {
public:
    Result<std::string> protect(std::string_view secret) const override {
        ASSIGN_OR_RETURN(const auto file, key_file());
        if (!path_exists(file)) RETURN_IF_ERROR(create_key(file).context(fmt::format("cannot create {}", file)));
        ASSIGN_OR_RETURN(const auto key, read_key(file));

        std::string sealed = random_bytes(kNonceSize);
        // The nonce stays at the front; the tag and the encrypted text are written behind it.
        sealed.resize(kOverhead + secret.size());
        crypto_secretbox_easy(writable_bytes_of(sealed) + kNonceSize, bytes_of(secret), secret.size(), bytes_of(sealed),
                              bytes_of(key));
        return sealed;
    }

    Result<std::string> unprotect(std::string_view sealed) const override {
        // An empty secret seals to exactly kOverhead bytes and passes. Anything shorter would make
        // the subtraction below wrap around.
        if (sealed.size() < kOverhead) return fail("the value is cut short");
        ASSIGN_OR_RETURN(const auto file, key_file());
        ASSIGN_OR_RETURN(const auto key, read_key(file));

        std::string secret(sealed.size() - kOverhead, '\0');
        if (crypto_secretbox_open_easy(writable_bytes_of(secret), bytes_of(sealed) + kNonceSize,
                                       sealed.size() - kNonceSize, bytes_of(sealed), bytes_of(key)) != 0) {
            return fail("the value was protected with another key, or altered");
        }
        return secret;
    }
};

}  // namespace

std::unique_ptr<DataProtection> create_data_protection() {
    return std::make_unique<KeyFileProtection>();
}

}  // namespace quenlix::platform
