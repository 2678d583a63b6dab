/*
 * Loads models whose vocabulary, tokenizer or network file has been swapped for a pipe, a device
 * link or an oversized file, and expects an error in place of a hang or a huge read. Each case
 * copies a working fixture into a temporary folder and replaces one file, so that file alone can
 * cause the failure.
 */
#include <gmock/gmock.h>

#include "fixtures.h"
#include "support/platform/linux/lone_pipe.h"

namespace vocalith_engines::testing {
namespace {

using ::testing::EndsWith;

// Gives the loaders of different model types one signature, so that they fit in the same table as
// function pointers.
template <typename Model>
std::string load_error(const fs::path& folder) {
    return error_text(Model::load(folder));
}

// A pipe with no writer would hold the load for ever, and an endless device would fill the memory.
TEST(SpecialFiles, AVocabularyOrTokenizerThatIsNoRegularFileFailsTheLoad) {
    const std::tuple<const char*, const char*, std::string (*)(const fs::path&)> cases[] = {
        {"giga-am-v3-int8", "vocab.txt", load_error<GigaAmModel>},
        {"sense-voice-int8", "tokens.txt", load_error<SenseVoiceModel>},
        {"moonshine-base", "tokenizer.json", load_error<MoonshineModel>},
    };
    for (const auto& [model, file, load] : cases) {
        const TemporaryFolder folder;
        fs::copy(fixture(model), folder / "pipe");
        // The name must be free first: a link cannot be created over an existing file.
        fs::remove(folder / "pipe" / file);
        const quenlix::testing::LonePipe pipe(folder / "pipe" / file);
        // The load runs under a time limit, so a blocking open fails the test and does not stall
        // the whole run.
        pipe.within_time_limit([&] { EXPECT_THAT(load(folder / "pipe"), EndsWith("not a regular file")) << model; });

        fs::copy(fixture(model), folder / "device");
        fs::remove(folder / "device" / file);
        fs::create_symlink("/dev/zero", folder / "device" / file);
        EXPECT_THAT(load(folder / "device"), EndsWith("not a regular file")) << model;

        fs::copy(fixture(model), folder / "huge");
        // Grows the file to 1 GiB, far above the limit of 64 * 1024 * 1024 = 67108864 bytes.
        fs::resize_file(folder / "huge" / file, std::uint64_t{1} << 30);
        EXPECT_THAT(load(folder / "huge"), EndsWith("larger than 67108864 bytes")) << model;
    }
}

TEST(SpecialFiles, AModelThatIsNoRegularFileFailsTheLoad) {
    const TemporaryFolder folder;
    fs::copy(fixture("giga-am-v3-int8"), folder / "pipe");
    fs::remove(folder / "pipe/model.int8.onnx");
    const quenlix::testing::LonePipe pipe(folder / "pipe/model.int8.onnx");
    pipe.within_time_limit([&] {
        EXPECT_THAT(load_error<GigaAmModel>(folder / "pipe"), EndsWith("model.int8.onnx` is not a regular file"));
    });

    fs::copy(fixture("giga-am-v3-int8"), folder / "device");
    fs::remove(folder / "device/model.int8.onnx");
    fs::create_symlink("/dev/zero", folder / "device/model.int8.onnx");
    EXPECT_THAT(load_error<GigaAmModel>(folder / "device"), EndsWith("model.int8.onnx` is not a regular file"));
}

}  // namespace
}  // namespace vocalith_engines::testing
