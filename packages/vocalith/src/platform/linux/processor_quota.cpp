#include "platform/linux/processor_quota.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "base/text.h"

namespace vocalith {
namespace {

namespace fs = std::filesystem;

/// Whether a list of words split by commas holds `word`.
bool lists(std::string_view list, std::string_view word) {
    const auto words = quenlix::split(list, ',');
    return std::ranges::find(words, word) != words.end();
}

/// A hierarchy of control groups as this process sees it mounted.
struct Mount {
    /// The group at the mount's place.
    std::string root;
    fs::path place;
};

/// The mounts of the hierarchies that can limit processor time: the second version's, and the first version's that
/// holds its processor controller.
struct Mounts {
    std::optional<Mount> unified;
    std::optional<Mount> processor;
};

Mounts read_mounts(std::istream& mounts) {
    // Each line: the mount's number, its parent's, the device, the root, the place, its options, optional fields, a
    // dash, the kind of file system, its source and the options of the file system.
    Mounts found;
    for (std::string line; std::getline(mounts, line);) {
        const auto dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        std::istringstream mount(line.substr(0, dash)), system(line.substr(dash + 3));
        std::string number, parent, device, root, place, kind, source, options;
        if (!(mount >> number >> parent >> device >> root >> place) || !(system >> kind >> source >> options)) continue;
        if (kind == "cgroup2" && !found.unified) found.unified = Mount{root, place};
        if (kind == "cgroup" && lists(options, "cpu") && !found.processor) found.processor = Mount{root, place};
    }
    return found;
}

/// The folders of `group` and the groups above it, up to the mount's root; none where it lies outside the mount.
std::vector<fs::path> folders_up_to_root(const Mount& mount, std::string_view group) {
    const std::string_view root = mount.root == "/" ? std::string_view() : std::string_view(mount.root);
    if (!group.starts_with(root) || (group.size() > root.size() && group[root.size()] != '/')) return {};
    std::vector<fs::path> folders{mount.place};
    for (const auto& name : fs::path(group.substr(root.size())).relative_path()) {
        // A group above the root of this process's namespace is not mounted here.
        if (name == "..") return {};
        if (!name.empty()) folders.push_back(folders.back() / name);
    }
    std::ranges::reverse(folders);
    return folders;
}

/// The processors' worth of time that `quota` of each `period` gives; none where either tells no limit.
std::optional<double> processors_of(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    return static_cast<double>(quota) / static_cast<double>(period);
}

/// The limit that a group's own folder sets.
std::optional<double> limit_of(const fs::path& folder) {
    // The second version's "QUOTA PERIOD", where the quota is "max" when there is none.
    if (std::ifstream limit(folder / "cpu.max"); limit) {
        std::string quota;
        long long period = 0;
        if (!(limit >> quota >> period) || quota == "max") return std::nullopt;
        long long microseconds = 0;
        std::istringstream(quota) >> microseconds;
        return processors_of(microseconds, period);
    }
    // The first version's, where a quota of -1 is none.
    long long quota = 0, period = 0;
    std::ifstream(folder / "cpu.cfs_quota_us") >> quota;
    std::ifstream(folder / "cpu.cfs_period_us") >> period;
    return processors_of(quota, period);
}

}  // namespace

std::vector<fs::path> processor_groups(std::istream& groups, std::istream& mounts) {
    const Mounts found = read_mounts(mounts);
    // Each line: the hierarchy's number, its controllers split by commas (none in the second version's), the group.
    std::vector<fs::path> folders;
    for (std::string line; std::getline(groups, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        const std::string_view group = std::string_view(line).substr(second + 1);
        std::optional<Mount> mount;
        if (line.starts_with("0::")) mount = found.unified;
        if (lists(controllers, "cpu")) mount = found.processor;
        if (mount) std::ranges::move(folders_up_to_root(*mount, group), std::back_inserter(folders));
    }
    return folders;
}

std::optional<double> processor_quota(const std::vector<fs::path>& folders) {
    std::optional<double> least;
    for (const fs::path& folder : folders) {
        if (const auto limit = limit_of(folder); limit && (!least || *limit < *least)) least = limit;
    }
    return least;
}

}  // namespace vocalith
