#include "platform/data_protection.h"

#include "base/scope_exit.h"
#include "platform/windows/win32.h"
// After windows.h, on which it depends.
#include <wincrypt.h>

namespace quenlix::platform {
namespace {

/// The two directions take the same arguments.
Result<std::string> transform(auto operation, std::string_view bytes) {
    DATA_BLOB input{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    DATA_BLOB output{};
    if (!operation(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return system_failure();
    }
    const ScopeExit release([&] {
        SecureZeroMemory(output.pbData, output.cbData);
        LocalFree(output.pbData);
    });
    return std::string(reinterpret_cast<const char*>(output.pbData), output.cbData);
}

class UserDataProtection final : public DataProtection {
public:
    Result<std::string> protect(std::string_view secret) const override { return transform(CryptProtectData, secret); }

    Result<std::string> unprotect(std::string_view protected_bytes) const override {
        return transform(CryptUnprotectData, protected_bytes);
    }
};

}  // namespace

std::unique_ptr<DataProtection> create_data_protection() {
    return std::make_unique<UserDataProtection>();
}

}  // namespace quenlix::platform
