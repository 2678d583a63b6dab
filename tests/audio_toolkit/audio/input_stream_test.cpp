/*
 * Checks the path from raw device bytes to mono float samples, and the choice of the device
 * configuration that feeds it. The fixture hands buffers straight to the capture callback on the
 * test's own thread, then drains the ring to see what was stored. Global allocation operators are
 * replaced so that the callback can be shown not to allocate. Scripted devices stand in for
 * hardware in the tests of format choice and caching.
 */
#include "audio_toolkit/audio/input_stream.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "audio_toolkit/audio/samples.h"
#include "support/captured_log.h"
#include "support/results.h"
#include "support/scripted_audio.h"

namespace {
// Counted per thread, so allocations on other threads cannot disturb a comparison made on this
// one.
thread_local std::size_t allocations = 0;
}

// Replaced for the whole test program, to count what the capture callback allocates.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    ++allocations;
    // malloc may return null for zero bytes, which would look like exhausted memory, so at least
    // one byte is requested.
    return std::malloc(std::max<std::size_t>(size, 1));
}
void* operator new(std::size_t size) {
    // Goes through the overload above, so both forms are counted once and draw on malloc, which is
    // what the free() in the operators below requires.
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace quenlix::testing {
namespace {

using platform::InputConfig;
using enum platform::SampleFormat;
using ::testing::ElementsAre;

class Capture : public ::testing::Test {
protected:
    static Samples drain(CaptureState& state) {
        Samples samples;
        // Appends slice by slice, so the order holds even if the ring hands its content over in
        // several pieces.
        state.ring().read(SIZE_MAX, [&](auto slice) { samples.insert(samples.end(), slice.begin(), slice.end()); });
        return samples;
    }

    template <typename Sample>
    static void deliver(CaptureState& state, const std::vector<Sample>& buffer) {
        // The test's buffer exists before the count is taken, so only allocations made during the
        // callback can change it.
        const std::size_t before = allocations;
        state.input_data_callback(std::as_bytes(std::span(buffer)));
        EXPECT_EQ(allocations, before);
    }

    template <typename Sample>
    Samples convert(InputConfig config, const std::vector<Sample>& buffer, std::optional<std::uint16_t> channel = {}) {
        CaptureState state(config, channel, failed);
        deliver(state, buffer);
        return drain(state);
    }

    // Shared with the capture states and streams by the tests, and owned by the fixture so that it
    // outlives those local objects.
    std::atomic<bool> failed = false;
};

TEST_F(Capture, ConvertsEveryFormatToMonoFloatsWithoutAllocating) {
    // Signed formats are divided by half their range, so I8 gives -128 / 128 = -1 and 64 / 128 =
    // 0.5. Unsigned ones are centred first: (192 - 128) / 128 = 0.5.
    EXPECT_THAT(convert<std::int8_t>({8000, 1, I8}, {-128, 64}), ElementsAre(-1, 0.5));
    EXPECT_THAT(convert<std::uint8_t>({8000, 1, U8}, {0, 128, 192}), ElementsAre(-1, 0, 0.5));
    EXPECT_THAT(convert<std::int16_t>({8000, 1, I16}, {-32768, 32767}), ElementsAre(-1, 32767 / 32768.0F));
    EXPECT_THAT(convert<std::int32_t>({8000, 1, I32}, {INT32_MIN, 1 << 30}), ElementsAre(-1, 0.5));

    // Averaging two channels gives (1 + 2) / 2, (3 + 5) / 2 and (6 + 8) / 2; the lone 9 is half a
    // frame and is dropped. Channel 1, counted from zero, picks 2, 5 and 8 instead.
    const Samples three_and_a_half_frames{1, 2, 3, 5, 6, 8, 9};
    EXPECT_THAT(convert({8000, 2, F32}, three_and_a_half_frames), ElementsAre(1.5, 4, 7));
    EXPECT_THAT(convert({8000, 2, F32}, three_and_a_half_frames, 1), ElementsAre(2, 5, 8));
}

TEST_F(Capture, WrapsAroundAndCountsWhatDoesNotFit) {
    // At a rate of 2 the ring holds four samples. Three go in and out first, so the next write
    // starts away from the beginning; of its six samples the first four stay and two are counted
    // as dropped. Taking the count resets it.
    CaptureState state({2, 1, F32}, {}, failed);
    deliver(state, Samples{1, 2, 3});
    drain(state);
    deliver(state, Samples{4, 5, 6, 7, 8, 9});
    EXPECT_THAT(drain(state), ElementsAre(4, 5, 6, 7));
    EXPECT_EQ(state.take_dropped_samples(), 2);
    EXPECT_EQ(state.take_dropped_samples(), 0);
}

TEST_F(Capture, WritesOneMoreBufferBeforeItPauses) {
    CaptureState state({8000, 1, F32}, {}, failed);
    // A pause takes effect only after one more buffer, so sample 1 is still stored. Sample 2
    // arrives while paused and is discarded.
    state.request_pause();
    EXPECT_FALSE(state.is_paused());
    deliver(state, Samples{1});
    EXPECT_TRUE(state.is_paused());
    deliver(state, Samples{2});
    state.resume();
    deliver(state, Samples{3});
    EXPECT_THAT(drain(state), ElementsAre(1, 3));
}

TEST(InputConfig, PrefersTheBestFormatAtTheDefaultRate) {
    const InputConfig fallback{44100, 2, U8};
    const auto choose = [&](Result<std::vector<platform::InputConfigRange>> ranges) {
        ScriptedDevice device("microphone", fallback);
        device.ranges = std::move(ranges);
        return must(choose_input_config(device));
    };
    using Ranges = std::vector<platform::InputConfigRange>;
    // F32 wins over I16, and of two F32 ranges the first listed is taken, whatever its channel
    // count.
    EXPECT_EQ(choose(Ranges{{8000, 48000, 1, I16}, {44100, 44100, 4, F32}, {8000, 48000, 2, F32}}),
              InputConfig(44100, 4, F32));
    // The F32 range begins at 48000 and cannot supply 44100, so the choice falls among the rest,
    // where I16 ranks above I32 and U8.
    EXPECT_EQ(
        choose(Ranges{{8000, 48000, 1, U8}, {8000, 48000, 1, I16}, {8000, 48000, 1, I32}, {48000, 96000, 1, F32}}),
        InputConfig(44100, 1, I16));
    EXPECT_EQ(choose(Ranges{{48000, 48000, 1, F32}}), fallback);
    EXPECT_EQ(choose(fail("no list")), fallback);
}

TEST_F(Capture, RemembersTheConfigurationByDeviceName) {
    const CapturedLog log;
    std::optional<CachedInputConfig> cache;
    ScriptedDevice device("microphone", {48000, 2});
    must(build_input_stream(device, cache, {}, failed));
    // From here on asking the device for its default fails, so reopening succeeds only if the
    // cached configuration is used.
    device.default_config = fail("asked again");

    const CaptureStream reopened = must(build_input_stream(device, cache, 2, failed));
    // Channel index 2 does not exist on a stereo device. The stream opens anyway and averages
    // instead: (1 + 3) / 2 = 2. The log counts channels from one.
    device.feed(Samples{1, 3});
    EXPECT_THAT(drain(*reopened.state), ElementsAre(2));
    EXPECT_TRUE(log.contains("Selected input channel 3 is out of range for a 2-channel device"));

    // A different name misses the cache, so this device's own format is examined and rejected.
    EXPECT_EQ(error_of(build_input_stream(ScriptedDevice("other", {48000, 2, I24}), cache, {}, failed)),
              "Unsupported sample format: I24");
    EXPECT_FALSE(build_input_stream(ScriptedDevice("empty", {0, 0}), cache, {}, failed));
}

TEST(PermissionError, IsRecognisedInAnyCase) {
    EXPECT_TRUE(is_permission_denied_error("Failed to build input stream: Access is DENIED."));
    EXPECT_TRUE(is_permission_denied_error("Permission denied (os error 13)"));
    EXPECT_TRUE(is_permission_denied_error("status 0X80070005"));
    EXPECT_FALSE(is_permission_denied_error("No input device found"));
}

}  // namespace
}  // namespace quenlix::testing
