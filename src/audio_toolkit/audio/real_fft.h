#pragma once

#include <complex>
#include <memory>
#include <span>
#include <vector>

struct kiss_fftr_state;

namespace quenlix {

/// Fourier transforms of real signals of one even size N, whose spectra have N / 2 + 1 bins. Neither direction is
/// normalised. For one thread at a time.
class RealFft {
public:
    explicit RealFft(std::size_t size);

    std::size_t bins() const { return size_ / 2 + 1; }

    void forward(std::span<const float> signal, std::span<std::complex<float>> spectrum);
    void inverse(std::span<const std::complex<float>> spectrum, std::span<float> signal);

private:
    struct PlanDeleter {
        void operator()(kiss_fftr_state* plan) const;
    };

    std::size_t size_;
    std::unique_ptr<kiss_fftr_state, PlanDeleter> forward_plan_;
    std::unique_ptr<kiss_fftr_state, PlanDeleter> inverse_plan_;
};

/// The periodic form, as spectral analysis wants it.
std::vector<float> hann_window(std::size_t size);

/// The mean squared magnitude of at least one bin.
float mean_power(std::span<const std::complex<float>> bins);

}  // namespace quenlix
