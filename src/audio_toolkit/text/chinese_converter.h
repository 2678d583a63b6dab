#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/path.h"

namespace opencc {
class Converter;
}

namespace quenlix {

/// One OpenCC configuration, loaded at its first use. Safe on any thread.
class ChineseConverter {
public:
    /// The dictionaries lie beside the configuration file.
    explicit ChineseConverter(fs::path configuration) : configuration_(std::move(configuration)) {}

    /// The text as it is when loading has failed, which is logged once and not tried again.
    std::string convert(std::string_view text);

private:
    void init_opencc_converter();

    fs::path configuration_;
    std::once_flag initialised_;
    std::shared_ptr<const opencc::Converter> converter_;
};

}  // namespace quenlix
