/*
 * The first conversion loads the configuration, and threads that arrive meanwhile wait for it;
 * afterwards the converter pointer is only read. A failed load leaves the pointer null, which from
 * then on means returning the text unchanged.
 */
#include "audio_toolkit/text/chinese_converter.h"

#include <opencc/Config.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Exception.hpp>

#include "base/file.h"
#include "base/log.h"
#include "base/text.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib::chinese_script"};

// OpenCC reports errors by throwing; both handlers turn them into a `Result`, because an exception
// that escaped `std::call_once` would make the next call load again.
Result<opencc::ConverterPtr> load(const fs::path& configuration) try {
    ASSIGN_OR_RETURN(const std::string json, read_file(configuration).context(to_utf8(configuration)));
    return opencc::Config().NewFromString(json, to_utf8(configuration.parent_path()));
} catch (const opencc::Exception& error) {  // Not a std::exception.
    return fail("{}", error.what());
} catch (const std::exception& error) {
    return fail("{}", error.what());
}

}  // namespace

std::string ChineseConverter::convert(std::string_view text) {
    std::call_once(initialised_, &ChineseConverter::init_opencc_converter, this);
    return converter_ ? converter_->Convert(to_valid_utf8(text)) : std::string(text);
}

void ChineseConverter::init_opencc_converter() {
    if (auto loaded = load(configuration_)) {
        converter_ = std::move(*loaded);
    } else {
        kLog.error("Failed to initialize OpenCC converter: {}. Keeping the original script.", loaded.error());
    }
}

}  // namespace quenlix
