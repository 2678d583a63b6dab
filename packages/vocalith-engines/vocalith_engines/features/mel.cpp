/*
 * Turns a waveform into rows of log-mel energies. A frame is copied from the signal, scaled,
 * pre-emphasised and windowed, then transformed to a power spectrum and summed under triangular
 * filters; the logarithm is taken once at the end, over the whole matrix. The window, the filters
 * and the transform's buffers are built once per call and reused for all frames. Whether the
 * config holds a pre-emphasis coefficient decides the transform length, the sample scale and the
 * limits applied before the logarithm.
 */
#include "vocalith_engines/features/mel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <kissfft/kiss_fftr.h>

#include "base/handle.h"

namespace vocalith_engines {
namespace {

using Eigen::Index;

// Natural-log form of the mel scale, undone by `mel_to_hz`: 700 Hz gives 1127 * ln 2, about 781
// mel.
float hz_to_mel(float hz) {
    return 1127 * std::log(1 + hz / 700);
}

float mel_to_hz(float mel) {
    return 700 * (std::exp(mel / 1127) - 1);
}

/// The power of a real signal in the bins 0 to length / 2 of its unnormalised Fourier transform.
class PowerSpectrum {
public:
    // The real transform needs an even length. Padded to twice its length, a signal has the same values in every
    // second bin.
    explicit PowerSpectrum(Index length)
        : stride_(length % 2 + 1),
          plan_(kiss_fftr_alloc(static_cast<int>(length * stride_), /*inverse_fft=*/0, nullptr, nullptr)),
          signal_(FeatureRow::Zero(length * stride_)),
          bins_(length * stride_ / 2 + 1),
          power_(length / 2 + 1) {
        if (!plan_) throw std::bad_alloc();
    }

    /// Every frame must have the same length; it is padded with zeros.
    const FeatureRow& of(const FeatureRow& frame) {
        // The samples after the frame are still zero from the constructor. A shorter frame after a
        // longer one would leave old samples there.
        signal_.head(frame.size()) = frame;
        kiss_fftr(plan_.get(), signal_.data(), bins_.data());
        for (Index index = 0; index < power_.size(); ++index) {
            // With length 25 the stride is 2: the transform has 50 points and 26 bins, and power 0
            // to 12 comes from bins 0, 2, up to 24.
            const auto [real, imaginary] = bins_[index * stride_];
            power_[index] = real * real + imaginary * imaginary;
        }
        // This refers to a member that the next call overwrites.
        return power_;
    }

private:
    // Must stay declared before the other members, since members are initialised in declaration
    // order and the plan's size depends on it.
    Index stride_;
    quenlix::Handle<kiss_fftr_state, std::free> plan_;
    FeatureRow signal_;
    std::vector<kiss_fft_cpx> bins_;
    FeatureRow power_;
};

/// A filter without the zeros around it, which are nearly all of it.
struct Band {
    Index first_bin;
    FeatureRow weights;
};

// Counting the non-zero weights gives the band's width because a triangle has no zeros inside it:
// 0, 0, 0.5, 1, 0.5, 0 becomes first bin 2 with three weights. A filter too narrow to touch a bin
// becomes an empty band, whose energy is 0.
std::vector<Band> to_bands(const FeatureMatrix& filterbank) {
    std::vector<Band> bands;
    for (const auto filter : filterbank.rowwise()) {
        Index first = 0;
        while (first < filter.size() && filter[first] == 0) ++first;
        bands.push_back({first, filter.segment(first, (filter != 0).count())});
    }
    return bands;
}

// For 1000 samples, frames of 400 and a hop of 160, the first case rounds 1000 / 160 up to 7
// frames, the last starting at 960. The second counts the frames that fit whole, which is 4.
Index frame_count(Index samples, const MelConfig& config) {
    if (config.preemphasis && !config.snip_edges) return (samples + config.hop_length - 1) / config.hop_length;
    return samples < config.frame_length ? 0 : (samples - config.frame_length) / config.hop_length + 1;
}

// The divisor makes the Hann window periodic, so length 4 gives 0, 0.5, 1, 0.5, while the Hamming
// window reaches 0.08 at both ends.
FeatureRow make_window(WindowKind kind, Index length) {
    const auto period = static_cast<float>(kind == WindowKind::Hann ? length : length - 1);
    FeatureRow window(length);
    for (Index index = 0; index < length; ++index) {
        const float cosine = std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(index) / period);
        window[index] = kind == WindowKind::Hann ? 0.5f * (1 - cosine) : 0.54f - 0.46f * cosine;
    }
    return window;
}

/// Triangular filters that peak at 1, of shape (n_mels, n_fft / 2 + 1).
FeatureMatrix mel_filterbank(Index n_mels, Index n_fft, std::uint32_t sample_rate, float f_min, float f_max) {
    const float lowest = hz_to_mel(f_min);
    const float range = hz_to_mel(f_max) - lowest;
    // Points are evenly spaced in mel and returned as fractional bins: 1000 Hz lies at bin 32 for
    // 512 points at 16000 Hz. Neighbouring filters share edges, so `n_mels` filters need `n_mels +
    // 2` points.
    const auto edge = [&](Index point) {
        const float mel = lowest + static_cast<float>(point) * range / static_cast<float>(n_mels + 1);
        return mel_to_hz(mel) * static_cast<float>(n_fft) / static_cast<float>(sample_rate);
    };

    FeatureMatrix filterbank = FeatureMatrix::Zero(n_mels, n_fft / 2 + 1);
    for (Index filter = 0; filter < n_mels; ++filter) {
        const float left = edge(filter);
        const float centre = edge(filter + 1);
        const float right = edge(filter + 2);
        for (Index column = 0; column < filterbank.cols(); ++column) {
            const auto bin = static_cast<float>(column);
            // The strict comparisons also prevent a division by zero, as no bin lies between equal
            // edges. A bin exactly on the centre takes the falling side and gets 1.
            if (left < bin && bin < centre) filterbank(filter, column) = (bin - left) / (centre - left);
            if (centre <= bin && bin < right) filterbank(filter, column) = (right - bin) / (right - centre);
        }
    }
    return filterbank;
}

}  // namespace

FeatureMatrix compute_mel_features(Samples samples, const MelConfig& config) {
    const bool is_kaldi = config.preemphasis.has_value();
    const Index length = config.frame_length;
    // A Kaldi frame of 400 samples is padded to 512 points; a plain one is transformed at its own
    // length.
    const Index n_fft = is_kaldi ? static_cast<Index>(std::bit_ceil(static_cast<std::size_t>(length))) : length;
    const float scale = is_kaldi && !config.normalized_input ? 32768 : 1;
    const float preemphasis = config.preemphasis.value_or(0);
    const float f_max = config.f_max.value_or(static_cast<float>(config.sample_rate) / 2);

    const FeatureRow window = make_window(config.window, length);
    const auto bands = to_bands(mel_filterbank(config.n_mels, n_fft, config.sample_rate, config.f_min, f_max));
    const Eigen::Map<const FeatureRow> signal(samples.data(), std::ssize(samples));
    PowerSpectrum spectrum(n_fft);
    FeatureRow scaled(length);
    FeatureRow frame(length);

    FeatureMatrix features(frame_count(signal.size(), config), config.n_mels);
    for (Index row = 0; row < features.rows(); ++row) {
        const Index start = row * config.hop_length;
        // Less than a full frame remains only when `frame_count` rounded up. Even then the start
        // lies inside the signal, so at least one sample is left.
        const Index available = std::min(length, signal.size() - start);
        scaled.head(available) = signal.segment(start, available) * scale;
        scaled.tail(length - available).setZero();

        // The first sample has no predecessor in the frame and stands in for it. Reading from
        // `scaled` keeps the predecessors unfiltered, and a coefficient of 0 leaves the frame as
        // it was.
        frame[0] = scaled[0] * (1 - preemphasis);
        frame.tail(length - 1) = scaled.tail(length - 1) - preemphasis * scaled.head(length - 1);
        frame *= window;

        const FeatureRow& power = spectrum.of(frame);
        for (Index mel = 0; mel < config.n_mels; ++mel) {
            const auto& [first_bin, weights] = bands[mel];
            features(row, mel) = (weights * power.segment(first_bin, weights.size())).sum();
        }
    }

    // The lower limit keeps silence finite: an energy of 0 becomes ln(1e-10), about -23.
    if (is_kaldi) {
        features = features.max(1e-10f).log();
    } else {
        features = features.max(1e-9f).min(1e9f).log();
    }
    return features;
}

}  // namespace vocalith_engines
