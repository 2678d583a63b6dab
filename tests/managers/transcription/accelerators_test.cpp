/*
 * Checks which compute devices are offered and which one a model is loaded on, using a fake
 * library that lists devices and records each load. The choice comes from the stored settings,
 * from an explicit device index or from the kind of host, and emulation leaves only the CPU.
 */
#include "base/json_encode.h"
#include "managers/transcription/native_engine.h"
#include "transcription_fixture.h"

namespace quenlix::testing {
namespace {

using enum VocalithAcceleratorSetting;

class Accelerators : public TranscriptionTest {
protected:
    Accelerators() {
        // These follow one device that is already in the library, so they get the indexes 1, 2 and
        // 3. The memory is in bytes: 8,589,934,592 / 1,048,576 = 8192 MB.
        library.devices.push_back({"Vulkan0", "Fast card", "vulkan", "00:01", VOCALITH_DEVICE_GPU, 8'589'934'592});
        // With no description and no device id, the name serves as both label and identity.
        library.devices.push_back({"Vulkan1", "", "vulkan", nullptr, VOCALITH_DEVICE_INTEGRATED_GPU});
        library.devices.push_back({"BLAS", "", "accel", nullptr, VOCALITH_DEVICE_ACCELERATOR});
    }

    std::string load_with(VocalithAcceleratorSetting accelerator, const std::string& device) {
        settings.set(&AppSettings::vocalith_gpu_device, device);
        settings.set(&AppSettings::vocalith_accelerator, accelerator);
        must(manager.load_model("first"));
        return library.last("load");
    }

    // Must equal the offered id character for character, as the stored device is looked up by it.
    const std::string card = R"(["vulkan","id","00:01"])";
};

TEST_F(Accelerators, OffersTheGpusUnderStableIdentities) {
    EXPECT_EQ(to_json_text(encode_json(find_accelerators(Host::Native))),
              R"({"vocalith":["auto","cpu","gpu"],"ort":["cpu"],"gpu_devices":[)"
              R"({"id":"[\"vulkan\",\"id\",\"00:01\"]","name":"Fast card","total_vram_mb":8192},)"
              R"({"id":"[\"vulkan\",\"name\",\"Vulkan1\"]","name":"Vulkan1","total_vram_mb":0}]})");
}

TEST_F(Accelerators, LoadsOnTheStoredGpuOnlyWhenOneIsAskedForAndPresent) {
    EXPECT_EQ(load_with(Gpu, card), "load backend=0 device=Vulkan0");
    // The stored GPU counts only when the setting is Gpu; Auto leaves the device open.
    EXPECT_EQ(load_with(Auto, card), "load backend=0 device=-");
    EXPECT_EQ(load_with(Cpu, card), "load backend=1 device=-");
    // Has to come before the next load, which does log this message.
    EXPECT_FALSE(log.contains("no longer available"));

    // The card has a device id, so an identity built from its name does not match it.
    EXPECT_EQ(load_with(Gpu, R"(["vulkan","name","Vulkan0"])"), "load backend=0 device=-");
    EXPECT_TRUE(log.contains("is no longer available; using automatic device selection"));
}

TEST_F(Accelerators, ADeviceIndexOverridesTheSettings) {
    settings.set(&AppSettings::vocalith_accelerator, Cpu);
    // Index 2 is a GPU and wins over the Cpu setting.
    must(manager.load_model("first", 2));
    EXPECT_EQ(library.last("load"), "load backend=0 device=Vulkan1");
    EXPECT_EQ(error_of(manager.load_model("first", 3)), "Device index 3 (accel) cannot host a model");
    // This is 2^32, which would turn into index 0 if it were cut to 32 bits.
    EXPECT_EQ(error_of(manager.load_model("first", 4294967296)),
              "No compute device with index 4294967296 (see --list-devices)");
}

TEST_F(Accelerators, EmulationRulesOutEveryGpu) {
    EXPECT_EQ(to_json_text(encode_json(find_accelerators(Host::Arm64Emulated))),
              R"({"vocalith":["cpu"],"ort":["cpu"],"gpu_devices":[]})");
    AppSettings wishes = settings.get_settings();
    wishes.vocalith_accelerator = Gpu;
    wishes.vocalith_gpu_device = card;
    // A stored wish for a GPU is no error under emulation; it gives way to the CPU.
    const auto options = must(choose_load_options(wishes, std::nullopt, Host::Arm64Emulated));
    EXPECT_EQ(options.backend, vocalith_binding::BackendPreference::Cpu);
    EXPECT_FALSE(options.device);
}

}  // namespace
}  // namespace quenlix::testing
