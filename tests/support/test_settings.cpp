/*
 * Supplies a reversible, keyless way to protect secrets, and a distribution whose servers can't be
 * resolved, since `.invalid` is a reserved top-level domain.
 */
#include "support/test_settings.h"

namespace quenlix::testing {
namespace {

std::string reversed(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

class FakeDataProtection final : public platform::DataProtection {
public:
    explicit FakeDataProtection(std::string owner) : prefix_(std::move(owner) + ":") {}

    // For the owner "me", "abc" becomes "me:cba".
    Result<std::string> protect(std::string_view secret) const override { return prefix_ + reversed(secret); }

    Result<std::string> unprotect(std::string_view bytes) const override {
        // The colon is part of the prefix, so the owner "me" also refuses "merle:cba".
        if (!bytes.starts_with(prefix_)) return fail("protected by someone else");
        return reversed(bytes.substr(prefix_.size()));
    }

private:
    std::string prefix_;
};

}  // namespace

std::unique_ptr<platform::DataProtection> fake_data_protection(std::string owner) {
    return std::make_unique<FakeDataProtection>(std::move(owner));
}

Distribution test_distribution() {
    return {.model_server = "https://models.invalid", .hosted_provider = "https://cloud.invalid"};
}

}  // namespace quenlix::testing
