#pragma once

#include <memory>

#include "audio_toolkit/vad/voice_activity_detector.h"
#include "base/path.h"

namespace quenlix {

/// The Silero v4 model on ONNX Runtime, in frames of 30 ms.
class SileroVad final : public VoiceActivityDetector {
public:
    static constexpr std::size_t kFrameSamples = 480;

    static Result<std::unique_ptr<SileroVad>> create(const fs::path& model_path);
    ~SileroVad() override;

    std::size_t frame_samples() const override { return kFrameSamples; }
    Result<bool> is_voice(std::span<const float> frame) override;
    void reset() override;

private:
    class Runner;

    explicit SileroVad(std::unique_ptr<Runner> runner);

    std::unique_ptr<Runner> runner_;
};

}  // namespace quenlix
