/*
 * Checks the two steps that lead to a process's processor limit on Linux. The first turns the text
 * of its control groups and mounts into the folders whose limits apply, and the second reads those
 * folders and takes the smallest limit. The first is fed text alone and the second a temporary
 * folder, so neither depends on the groups of the machine that runs the tests.
 */
#include "platform/linux/processor_quota.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/places.h"

namespace vocalith {
namespace {

namespace fs = std::filesystem;

// Wraps both texts in streams, which processor_groups reads in place of the system's files.
std::vector<fs::path> groups_of(std::string_view groups, std::string_view mounts) {
    std::istringstream group_text{std::string(groups)}, mount_text{std::string(mounts)};
    return processor_groups(group_text, mount_text);
}

TEST(ProcessorGroups, AreTheProcessGroupAndThoseAboveItInEachHierarchyThatLimitsTime) {
    // A desktop's: the second version alone, mounted whole.
    constexpr std::string_view unified =
        "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
        "31 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw,nsdelegate\n";
    // Both versions side by side, the first's processor controller mounted with its accounting.
    constexpr std::string_view hybrid =
        "35 25 0:30 / /sys/fs/cgroup/unified rw,nosuid shared:10 - cgroup2 cgroup2 rw\n"
        "36 25 0:31 / /sys/fs/cgroup/memory rw,nosuid shared:11 - cgroup cgroup rw,memory\n"
        "37 25 0:32 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:12 - cgroup cgroup rw,cpu,cpuacct\n";
    // A container's view without a namespace of its own: its group is the root of what it sees mounted.
    constexpr std::string_view container =
        "690 689 0:33 /docker/abc /sys/fs/cgroup/cpu ro,nosuid master:15 - cgroup cgroup rw,cpu\n";
    struct Case {
        std::string_view groups;
        std::string_view mounts;
        std::vector<fs::path> folders;
    };
    // Folders are expected from the process's own group upwards to the mount point. A mount's root
    // is taken off the group's path first: /docker/abc/worker in a mount of /docker/abc leaves
    // /worker, while /docker/other is not below that root and gives nothing. In the hybrid case
    // the memory line adds no folder, and both other hierarchies do.
    const std::vector<Case> cases{
        {"0::/user.slice/app.scope\n",
         unified,
         {"/sys/fs/cgroup/user.slice/app.scope", "/sys/fs/cgroup/user.slice", "/sys/fs/cgroup"}},
        {"0::/\n", unified, {"/sys/fs/cgroup"}},
        {"4:memory:/user.slice\n3:cpu,cpuacct:/user.slice\n0::/user.slice\n",
         hybrid,
         {"/sys/fs/cgroup/cpu,cpuacct/user.slice", "/sys/fs/cgroup/cpu,cpuacct", "/sys/fs/cgroup/unified/user.slice",
          "/sys/fs/cgroup/unified"}},
        {"2:cpu:/docker/abc/worker\n", container, {"/sys/fs/cgroup/cpu/worker", "/sys/fs/cgroup/cpu"}},
        // Groups outside what is mounted here, and hierarchies that are not mounted or hold no processor controller.
        {"2:cpu:/docker/other\n", container, {}},
        {"0::/../../system.slice\n", unified, {}},
        {"4:memory:/user.slice\n", hybrid, {}},
        {"0::/\n", container, {}},
        {"", unified, {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(groups_of(test.groups, test.mounts), test.folders) << test.groups << "in\n" << test.mounts;
    }
}

TEST(ProcessorQuota, IsTheLeastLimitOfTheGroups) {
    const quenlix::testing::TemporaryFolder folder;
    // Holds limits in both versions' files. A limit is the quota divided by the period: 150000 /
    // 100000 is 1.5 processors, 400000 / 50000 is 8, and 250000 / 100000 is 2.5. Both "max" and -1
    // mean no limit.
    folder.write("unified/cpu.max", "max 100000\n");
    folder.write("unified/app/cpu.max", "150000 100000\n");
    folder.write("unified/app/worker/cpu.max", "400000 50000\n");
    folder.write("unified/broken/cpu.max", "lots\n");
    folder.write("first/cpu.cfs_quota_us", "-1\n");
    folder.write("first/cpu.cfs_period_us", "100000\n");
    folder.write("first/app/cpu.cfs_quota_us", "250000\n");
    folder.write("first/app/cpu.cfs_period_us", "100000\n");
    fs::create_directories(folder / "none");
    struct Case {
        std::vector<std::string_view> folders;
        std::optional<double> quota;
    };
    // The order of the folders does not matter, only the least value: the worker's own 8 gives way
    // to the 1.5 of the group above it. Folders with no limit, an unreadable one or no file at all
    // are passed over, and no value is left if all are such.
    const std::vector<Case> cases{
        {{"unified/app/worker", "unified/app", "unified"}, 1.5},
        {{"unified/app/worker"}, 8},
        {{"first/app", "first"}, 2.5},
        {{"first/app", "unified/app"}, 1.5},
        {{"unified", "first", "unified/broken", "none"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& test : cases) {
        std::vector<fs::path> folders;
        for (const std::string_view name : test.folders) folders.push_back(folder / name);
        // Exact comparison works here because 1.5, 2.5 and 8 have exact binary forms.
        EXPECT_EQ(processor_quota(folders), test.quota) << testing::PrintToString(test.folders);
    }
}

}  // namespace
}  // namespace vocalith
