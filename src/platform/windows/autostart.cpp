#include "platform/autostart.h"

#include "platform/system_info.h"
#include "platform/windows/registry.h"

namespace quenlix::platform {
namespace {

const RegistryValue kRunEntry{HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Run)", L"Quenlix"};

}  // namespace

Result<void> enable_autostart() {
    ASSIGN_OR_RETURN(const auto executable, executable_path());
    return kRunEntry.write_text(fmt::format("\"{}\"", executable));
}

Result<void> disable_autostart() {
    return kRunEntry.remove();
}

}  // namespace quenlix::platform
