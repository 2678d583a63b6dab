/*
 * Chooses a capture configuration, then builds and starts a stream that writes into a new
 * `CaptureState`. The configuration comes from the cache when the device name matches, otherwise
 * from a search of the supported ranges. Channel, format and rate are checked before the stream is
 * built, and the cache is updated only once the stream has started.
 */
#include "audio_toolkit/audio/input_stream.h"

#include "audio_toolkit/audio/recorder_log.h"
#include "base/stopwatch.h"
#include "base/text.h"

namespace quenlix {
namespace {

using platform::InputConfig;
using platform::SampleFormat;

std::string_view format_name(SampleFormat format) {
    switch (format) {
        case SampleFormat::I8: return "I8";
        case SampleFormat::I16: return "I16";
        case SampleFormat::I24: return "I24";
        case SampleFormat::I32: return "I32";
        case SampleFormat::U8: return "U8";
        case SampleFormat::F32: return "F32";
    }
    return "unknown";
}

// Higher is better. Formats that share the lowest rank are told apart only by the device's own
// order.
int rank_of(SampleFormat format) {
    switch (format) {
        case SampleFormat::F32: return 4;
        case SampleFormat::I16: return 3;
        case SampleFormat::I32: return 2;
        default: return 1;
    }
}

/// The selected channel if the device has it.
std::optional<std::uint16_t> choose_channel(std::optional<std::uint16_t> selected, std::uint16_t channels) {
    if (!selected) {
        kRecorderLog.info("Averaging all {} input channels", channels);
        return std::nullopt;
    }
    // Channels count from zero here and from one in the log: index 2 on a stereo device is
    // reported as channel 3, and all channels are averaged.
    if (*selected >= channels) {
        kRecorderLog.warn(
            "Selected input channel {} is out of range for a {}-channel device; averaging all channels instead",
            *selected + 1, channels);
        return std::nullopt;
    }
    kRecorderLog.info("Using selected input channel: {}", *selected + 1);
    return selected;
}

}  // namespace

Result<InputConfig> choose_input_config(const platform::AudioEndpoint& device) {
    // Without a default configuration there is no rate to search for, so this failure ends the
    // call. A failed enumeration below still leaves the default to use.
    ASSIGN_OR_RETURN(const InputConfig default_config, device.default_input_config());
    const auto ranges = device.supported_input_configs();
    if (!ranges) {
        kRecorderLog.warn("Could not enumerate input configs ({}), using device default", ranges.error());
        return default_config;
    }

    const std::uint32_t rate = default_config.sample_rate;
    std::optional<InputConfig> choice;
    for (const platform::InputConfigRange& range : *ranges) {
        // The rate outweighs the format: at a default of 48000, a float range of 8000 to 44100 is
        // passed over.
        if (rate < range.min_sample_rate || rate > range.max_sample_rate) continue;
        // Strictly greater, so the first of equally ranked ranges stays, and its channel count
        // with it: F32 with 2 channels, then F32 with 8, gives 2.
        if (!choice || rank_of(range.format) > rank_of(choice->format)) choice = {rate, range.channels, range.format};
    }
    if (!choice) kRecorderLog.warn("No supported config matched device default rate {}, using default config", rate);
    return choice.value_or(default_config);
}

Result<CaptureStream> build_input_stream(const platform::AudioEndpoint& device,
                                         std::optional<CachedInputConfig>& input_config_cache,
                                         std::optional<std::uint16_t> selected_channel,
                                         std::atomic<bool>& stream_failed) {
    Stopwatch stopwatch;
    const std::string name = device.name();
    const bool cached = input_config_cache && input_config_cache->device_name == name;
    ASSIGN_OR_RETURN(const InputConfig config,
                     cached ? Result<InputConfig>(input_config_cache->config)
                            : choose_input_config(device).context("Failed to fetch preferred config"));
    const std::string fetch_time = stopwatch.lap();

    kRecorderLog.info("Using device: {}\nSample rate: {}\nChannels: {}\nFormat: {}", name, config.sample_rate,
                      config.channels, format_name(config.format));
    const auto channel = choose_channel(selected_channel, config.channels);
    if (!CaptureState::supports(config.format))
        return fail("Unsupported sample format: {}", format_name(config.format));
    // Both values are divisors later on: the channels in `write_frames`, the rate in
    // `process_block`.
    if (config.sample_rate == 0 || config.channels == 0) {
        return fail("Failed to build input stream: the device reports no sample rate or no channels");
    }

    // The state is on the heap, so the reference given to the stream stays good when `capture` is
    // moved to the caller.
    CaptureStream capture{std::make_unique<CaptureState>(config, channel, stream_failed)};
    ASSIGN_OR_RETURN(capture.stream,
                     device.build_input_stream(config, *capture.state).context("Failed to build input stream"));
    const std::string build_time = stopwatch.lap();
    RETURN_IF_ERROR(capture.stream->start().context("Failed to start microphone stream"));
    kRecorderLog.debug("mic worker init: fetch_config={} (cached={}) build_stream={} play={}", fetch_time, cached,
                       build_time, stopwatch.lap());

    // An unnamed device is not cached, since its empty name would match every other unnamed one.
    if (!name.empty()) input_config_cache = {name, config};
    return capture;
}

// One fragment is enough, so a message worded differently still matches if it carries the code.
bool is_permission_denied_error(std::string_view text) {
    const std::string lower = to_lower(text);
    return contains(lower, "access is denied") || contains(lower, "permission denied") || contains(lower, "0x80070005");
}

}  // namespace quenlix
