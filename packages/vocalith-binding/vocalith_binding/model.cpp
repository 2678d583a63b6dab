#include "vocalith_binding/model.h"

#include "vocalith_binding/marshalling.h"
#include "vocalith_binding/version.h"

namespace vocalith_binding {
namespace {

constexpr std::string_view kMissingBackendsHint =
    "; dynamic-backends builds require backend modules to be loaded before model load. Call "
    "vocalith_binding::init_backends_default() when modules are bundled next to libvocalith, or init_backends(dir) for "
    "a custom provider directory.";

}  // namespace

namespace {

BindingResult<std::string> path_for_library(const std::filesystem::path& path) {
    std::string path_text = quenlix::to_utf8(path);
    if (!quenlix::is_valid_utf8(path_text)) {
        return failure(BindingError::Kind::InvalidArgument, "non-UTF-8 path: " + quenlix::to_valid_utf8(path_text));
    }
    RETURN_IF_ERROR(c_text(path_text));
    return path_text;
}

NativeCapabilities read_capabilities(const vocalith_capabilities& record) {
    NativeCapabilities capabilities{.supports_language_detect = record.supports_language_detect != 0,
                                    .supports_translate = record.supports_translate != 0,
                                    .supports_streaming = record.supports_streaming != 0};
    for (std::int32_t index = 0; record.languages && index < record.language_count; ++index) {
        capabilities.languages.push_back(copy_text(record.languages[index]));
    }
    return capabilities;
}

}  // namespace

BindingResult<void> NativeModel::check_file(const std::filesystem::path& path) {
    RETURN_IF_ERROR(check_library_version());
    ASSIGN_OR_RETURN(const std::string path_text, path_for_library(path));
    return check_status(vocalith_model_check_file(path_text.c_str()), "check " + path_text);
}

bool NativeModel::loads_format(ModelFileFormat format) {
    return check_library_version() && vocalith_loads_file_format(static_cast<std::uint32_t>(format)) != 0;
}

BindingResult<NativeCapabilities> NativeModel::check_file_capabilities(const std::filesystem::path& path) {
    RETURN_IF_ERROR(check_library_version());
    ASSIGN_OR_RETURN(const std::string path_text, path_for_library(path));
    auto record = new_record(vocalith_capabilities_init);
    RETURN_IF_ERROR(
        check_status(vocalith_model_check_file_capabilities(path_text.c_str(), &record), "check " + path_text));
    return read_capabilities(record);
}

BindingResult<std::shared_ptr<NativeModel>> NativeModel::load(const std::filesystem::path& path,
                                                              const LoadOptions& options) {
    RETURN_IF_ERROR(check_library_version());
    ASSIGN_OR_RETURN(const std::string path_text, path_for_library(path));
    const char* const c_path = path_text.c_str();

    auto params = new_record(vocalith_model_load_params_init);
    params.backend = static_cast<std::uint32_t>(options.backend);
    params.device = options.device ? options.device->handle : nullptr;

    std::shared_ptr<NativeModel> model(new NativeModel);
    vocalith_model* handle = nullptr;
    const vocalith_status status = vocalith_model_load_file(c_path, &params, &handle);
    if (auto loaded = check_status(status, "load " + path_text); !loaded) {
        if (status == VOCALITH_BACKEND_ERROR && vocalith_device_count() < 1) {
            loaded.error().message += kMissingBackendsHint;
        }
        return quenlix::fail_with(std::move(loaded.error()));
    }
    model->handle_.reset(handle);
    return model;
}

NativeCapabilities NativeModel::capabilities() const {
    auto record = new_record(vocalith_capabilities_init);
    vocalith_model_get_capabilities(handle_.get(), &record);
    return read_capabilities(record);
}

BindingResult<NativeDeviceInfo> NativeModel::device_info() const {
    vocalith_device* const device = vocalith_model_device(handle_.get());
    if (!device) return failure(BindingError::Kind::Backend, "model has no resolved device");
    return read_device_info(device);
}

bool NativeModel::supports_initial_prompt() const {
    return vocalith_model_supports(handle_.get(), VOCALITH_FEATURE_INITIAL_PROMPT) != 0;
}

std::string NativeModel::backend() const {
    return copy_text(vocalith_model_backend(handle_.get()));
}

std::optional<std::string> NativeModel::architecture() const {
    return copy_nonempty_text(vocalith_model_arch_string(handle_.get()));
}

std::optional<std::string> NativeModel::variant() const {
    return copy_nonempty_text(vocalith_model_variant_string(handle_.get()));
}

}  // namespace vocalith_binding
