#include "shell/log_file.h"

namespace quenlix {

Result<LogFile> LogFile::open(const fs::path& folder) {
    RETURN_IF_ERROR(create_folders(folder));
    LogFile log(folder / "quenlix.log");
    RETURN_IF_ERROR(log.reopen());
    if (log.size_ >= kLargestSize) RETURN_IF_ERROR(log.start_afresh());
    return log;
}

Result<void> LogFile::append(std::string_view line) {
    if (!file_ || (size_ > 0 && size_ + line.size() > kLargestSize)) RETURN_IF_ERROR(start_afresh());
    size_ += line.size();
    RETURN_IF_ERROR(file_->write(line));
    return file_->flush();
}

Result<void> LogFile::reopen() {
    ASSIGN_OR_RETURN(file_, File::open(path_, OpenMode::Append));
    ASSIGN_OR_RETURN(size_, size_of_file(path_));
    return {};
}

// Emptied rather than deleted, since a headless run or a viewer may have the file open too.
Result<void> LogFile::start_afresh() {
    file_.reset();
    RETURN_IF_ERROR(write_file(path_, ""));
    return reopen();
}

}  // namespace quenlix
