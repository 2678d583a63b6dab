#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/path.h"
#include "support/places.h"
#include "support/platform/linux/child_process.h"

namespace quenlix::bench {

/// Another program's load on every processor while this object lives, from the program of support/machine_load.cpp,
/// which says what each load is; at work once the constructor returns. It ends with this object, or with this
/// process.
class MachineLoad {
public:
    /// The arguments of machine_load, as {"spinners", "one-session"}.
    explicit MachineLoad(std::vector<std::string> arguments) : process_(command(std::move(arguments))) {
        if (process_.read_line() != "ready") throw std::runtime_error("the machine's load did not start");
    }

private:
    static std::vector<std::string> command(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), to_utf8(testing::build_dir() / "bench/machine_load"));
        return arguments;
    }

    testing::ChildProcess process_;
};

}  // namespace quenlix::bench
