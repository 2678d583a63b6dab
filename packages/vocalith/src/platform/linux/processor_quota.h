#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <vector>

namespace vocalith {

/// The folders of the control groups that may limit this process's processor time, from the text of
/// /proc/self/cgroup and of /proc/self/mountinfo: for each hierarchy that can hold one, the process's own group and
/// those above it, up to the root of the hierarchy as mounted here. A container's limit lies in one of them, and so
/// does a limit that a service manager sets on a group of programs.
std::vector<std::filesystem::path> processor_groups(std::istream& groups, std::istream& mounts);

/// The processors' worth of time that the groups of those folders let their processes take, the least of their
/// limits (`cpu.max`, or `cpu.cfs_quota_us` over `cpu.cfs_period_us` in the first version's hierarchy); none where
/// none of them sets one.
std::optional<double> processor_quota(const std::vector<std::filesystem::path>& folders);

}  // namespace vocalith
