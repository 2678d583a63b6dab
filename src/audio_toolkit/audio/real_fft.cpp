/*
 * Wraps kissfft's real transforms for spans of standard types, and adds a window and a power
 * measure for spectra. The forward plan is made at construction, the inverse plan at the first
 * inverse call. A round trip multiplies the signal by N, which callers must divide out.
 */
#include "audio_toolkit/audio/real_fft.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

#include <kissfft/kiss_fftr.h>

namespace quenlix {
namespace {

// The spectra are passed to kissfft by pointer cast, which needs elements of the same size.
static_assert(sizeof(kiss_fft_cpx) == sizeof(std::complex<float>));

// Passed to kissfft as its inverse flag, so `Forward` must stay 0.
enum Direction { Forward, Inverse };

kiss_fftr_state* make_plan(std::size_t size, Direction direction) {
    kiss_fftr_state* plan = kiss_fftr_alloc(static_cast<int>(size), direction, nullptr, nullptr);
    if (!plan) throw std::bad_alloc();
    return plan;
}

}  // namespace

RealFft::RealFft(std::size_t size) : size_(size), forward_plan_(make_plan(size, Forward)) {}

void RealFft::forward(std::span<const float> signal, std::span<std::complex<float>> spectrum) {
    kiss_fftr(forward_plan_.get(), signal.data(), reinterpret_cast<kiss_fft_cpx*>(spectrum.data()));
}

void RealFft::inverse(std::span<const std::complex<float>> spectrum, std::span<float> signal) {
    if (!inverse_plan_) inverse_plan_.reset(make_plan(size_, Inverse));
    kiss_fftri(inverse_plan_.get(), reinterpret_cast<const kiss_fft_cpx*>(spectrum.data()), signal.data());
}

void RealFft::PlanDeleter::operator()(kiss_fftr_state* plan) const {
    kiss_fftr_free(plan);
}

// Divides by `size`, not `size` - 1: four points give 0, 0.5, 1, 0.5.
std::vector<float> hann_window(std::size_t size) {
    std::vector<float> window(size);
    for (std::size_t index = 0; index < size; ++index) {
        const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(size);
        window[index] = 0.5F * (1 - std::cos(phase));
    }
    return window;
}

float mean_power(std::span<const std::complex<float>> bins) {
    float sum = 0;
    for (const std::complex<float> bin : bins) sum += bin.real() * bin.real() + bin.imag() * bin.imag();
    return sum / static_cast<float>(bins.size());
}

}  // namespace quenlix
