#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/handle.h"
#include "base/path.h"
#include "vocalith.h"
#include "vocalith_binding/devices.h"

namespace vocalith_binding {

enum class BackendPreference : std::uint32_t {
    Auto = VOCALITH_BACKEND_AUTO,
    Cpu = VOCALITH_BACKEND_CPU,
    CpuAccel = VOCALITH_BACKEND_CPU_ACCEL,
    Metal = VOCALITH_BACKEND_METAL,
    Vulkan = VOCALITH_BACKEND_VULKAN,
    Cuda = VOCALITH_BACKEND_CUDA,
    Rocm = VOCALITH_BACKEND_ROCM,
};

struct LoadOptions {
    /// None lets the library choose.
    std::optional<NativeDeviceInfo> device;
    BackendPreference backend = BackendPreference::Auto;
};

/// The kinds of model file that the library may take, told apart by their header.
enum class ModelFileFormat : std::uint32_t { Ggml = VOCALITH_FILE_FORMAT_GGML, Gguf = VOCALITH_FILE_FORMAT_GGUF };

struct NativeCapabilities {
    std::vector<std::string> languages;
    bool supports_language_detect = false;
    bool supports_translate = false;
    bool supports_streaming = false;
};

/// A loaded model, shared by its sessions. Safe to call from any thread.
class NativeModel {
public:
    static BindingResult<std::shared_ptr<NativeModel>> load(const std::filesystem::path& path,
                                                            const LoadOptions& options = {});
    /// Whether `load` could take the file, told from its header alone.
    static BindingResult<void> check_file(const std::filesystem::path& path);
    /// Whether this build of the library loads files of the format at all, told without a file.
    static bool loads_format(ModelFileFormat format);
    /// The same, and what `capabilities` will say of the loaded model.
    static BindingResult<NativeCapabilities> check_file_capabilities(const std::filesystem::path& path);

    NativeCapabilities capabilities() const;
    BindingResult<NativeDeviceInfo> device_info() const;
    bool supports_initial_prompt() const;

    /// Empty when the library names none.
    std::string backend() const;
    std::optional<std::string> architecture() const;
    std::optional<std::string> variant() const;

private:
    friend class NativeSession;
    friend class NativeStream;

    NativeModel() = default;

    quenlix::Handle<vocalith_model, vocalith_model_free> handle_;
    /// Serialises the calls that run or stream on this model, and guards the flag.
    std::mutex mutex_;
    bool stream_active_ = false;
};

}  // namespace vocalith_binding
