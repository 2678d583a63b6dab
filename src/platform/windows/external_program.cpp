#include "platform/external_program.h"

#include <map>

#include "base/crypto.h"
#include "base/platform/windows/wide_text.h"
#include "platform/windows/win32.h"
#include "platform/windows_launch.h"
// After windows.h, on which it depends.
#include <sddl.h>

namespace quenlix::platform {
namespace {

constexpr UINT kEndedByForce = 1;

/// The order in which an environment must be, and by which its names are the same.
struct IgnoringCase {
    bool operator()(const std::wstring& left, const std::wstring& right) const {
        return CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    }
};

std::wstring environment_block_with(const std::vector<EnvironmentVariable>& variables) {
    std::map<std::wstring, std::wstring, IgnoringCase> entries;
    const Handle<wchar_t, FreeEnvironmentStringsW> own(GetEnvironmentStringsW());
    for (const wchar_t* next = own.get(); next != nullptr && *next != L'\0';) {
        const std::wstring entry = next;
        // The names of the drives' current folders begin with "=".
        entries[entry.substr(0, entry.find(L'=', 1))] = entry;
        next += entry.size() + 1;
    }
    for (const auto& [name, value] : variables) entries[to_wide(name)] = to_wide(name + '=' + value);

    std::wstring block;
    for (const auto& [name, entry] : entries) block.append(entry).push_back(L'\0');
    return block + L'\0';
}

Result<fs::path> command_interpreter() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return system_failure();
    return fs::path(folder) / L"cmd.exe";
}

/// Everything that the program starts joins the job too, so that all of it can be ended.
Result<KernelHandle> start_in_job(HANDLE job, const WindowsLaunch& launch) {
    fs::path application;
    if (launch.needs_command_interpreter) {
        ASSIGN_OR_RETURN(application, command_interpreter());
    }
    std::wstring command_line = to_wide(launch.command_line);
    std::wstring environment = environment_block_with(launch.variables);
    // A new console window would take the focus from the application that the text is meant for.
    const DWORD console = GetConsoleWindow() == nullptr ? CREATE_NO_WINDOW : 0;
    STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW), .dwFlags = STARTF_FORCEOFFFEEDBACK};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), command_line.data(), nullptr, nullptr,
                        FALSE, CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | console, environment.data(), nullptr,
                        &startup, &started)) {
        return system_failure();
    }
    const KernelHandle thread(started.hThread);
    AssignProcessToJobObject(job, started.hProcess);
    ResumeThread(thread.get());
    return KernelHandle(started.hProcess);
}

Result<std::wstring> current_user_id() {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return system_failure();
    const KernelHandle token(opened);
    struct {
        TOKEN_USER user;
        BYTE room_for_id[SECURITY_MAX_SID_SIZE];
    } answer;
    DWORD size = 0;
    wchar_t* text = nullptr;
    if (!GetTokenInformation(token.get(), TokenUser, &answer, sizeof answer, &size) ||
        !ConvertSidToStringSidW(answer.user.User.Sid, &text)) {
        return system_failure();
    }
    return std::wstring(Handle<wchar_t, LocalFree>(text).get());
}

}  // namespace

Result<int> run_program(const ProgramCall& call, const std::stop_token& stop) {
    ASSIGN_OR_RETURN(const WindowsLaunch launch, windows_launch_of(call));
    const KernelHandle job(CreateJobObjectW(nullptr, nullptr));
    if (!job) return system_failure();
    // Browsers ask to leave their parent's job, and would not start if they could not.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{.BasicLimitInformation = {.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK}};
    SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

    ASSIGN_OR_RETURN(const KernelHandle process, start_in_job(job.get(), launch));
    const std::stop_callback end_by_force(stop, [&] {
        TerminateJobObject(job.get(), kEndedByForce);
        // In case the job did not admit it.
        TerminateProcess(process.get(), kEndedByForce);
    });
    DWORD exit_code = 0;
    if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.get(), &exit_code)) {
        return system_failure();
    }
    return static_cast<int>(exit_code);
}

Result<fs::path> create_private_folder() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error) / ("quenlix-" + to_hex(random_bytes(8)));
    if (error) return fail_with(error.message());

    // No inherited rights, and full access for the user alone to it and all that it will hold.
    ASSIGN_OR_RETURN(const std::wstring user, current_user_id());
    const std::wstring rights = L"D:P(A;OICI;FA;;;" + user + L")";
    SECURITY_ATTRIBUTES security{.nLength = sizeof(SECURITY_ATTRIBUTES)};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rights.c_str(), SDDL_REVISION_1,
                                                              &security.lpSecurityDescriptor, nullptr)) {
        return system_failure();
    }
    const Handle<void, LocalFree> descriptor(security.lpSecurityDescriptor);
    if (!CreateDirectoryW(folder.c_str(), &security)) return system_failure();
    return folder;
}

std::uint32_t current_process_id() {
    return GetCurrentProcessId();
}

}  // namespace quenlix::platform
