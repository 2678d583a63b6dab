#include "platform/autostart.h"

#include "base/file.h"
#include "base/product.h"
#include "platform/linux/xdg.h"
#include "platform/system_info.h"

namespace quenlix::platform {
namespace {

Result<fs::path> entry_path() {
    ASSIGN_OR_RETURN(const auto folder, config_folder());
    return folder / "autostart" / fmt::format("{}.desktop", kApplicationIdentifier);
}

/// An Exec value is unescaped twice: as a string of the file, and then as a command line.
std::string quote_for_exec(std::string_view argument) {
    std::string quoted = "\"";
    for (const char byte : argument) {
        switch (byte) {
            case '\\': quoted += R"(\\\\)"; break;
            case '"':
            case '`':
            case '$': quoted.append(R"(\\)") += byte; break;
            case '%': quoted += "%%"; break;
            case '\n': quoted += R"(\n)"; break;
            default: quoted += byte;
        }
    }
    return quoted + '"';
}

}  // namespace

Result<void> enable_autostart() {
    ASSIGN_OR_RETURN(const auto path, entry_path());
    ASSIGN_OR_RETURN(const auto executable, executable_path());
    RETURN_IF_ERROR(create_folders(path.parent_path()));
    return write_file_atomically(
        path, fmt::format("[Desktop Entry]\nType=Application\nName={}\nExec={}\nTerminal=false\n", kProductName,
                          quote_for_exec(executable.native())));
}

Result<void> disable_autostart() {
    ASSIGN_OR_RETURN(const auto path, entry_path());
    return remove_path(path);
}

}  // namespace quenlix::platform
