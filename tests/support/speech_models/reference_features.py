"""The acoustic features in double precision, written apart from the C++ that is checked against them."""

import numpy as np


def _filterbank(mels, size, lowest):
    low, high = 2595 * np.log10(1 + np.array([lowest, 8000]) / 700)
    edges = 700 * (10 ** (np.linspace(low, high, mels + 2) / 2595) - 1)
    hertz = np.fft.rfftfreq(size, 1 / 16000)
    return np.array([np.interp(hertz, edges[mel : mel + 3], [0, 1, 0]) for mel in range(mels)])


def _frames(samples, length):
    return np.lib.stride_tricks.sliding_window_view(samples.astype(np.float64), length)[::160]


def kaldi_fbank(samples):
    frames = _frames(samples, 400) * 32768
    emphasised = frames - 0.97 * np.concatenate([frames[:, :1], frames[:, :-1]], axis=1)
    power = np.abs(np.fft.rfft(emphasised * np.hamming(400), 512)) ** 2
    return np.log(np.maximum(power @ _filterbank(80, 512, 20).T, 1e-10))


def plain_log_mel(samples, length=320):
    power = np.abs(np.fft.rfft(_frames(samples, length) * np.hanning(length + 1)[:-1])) ** 2
    return np.log(np.clip(power @ _filterbank(64, length, 0).T, 1e-9, 1e9))


def stack(features, size, shift):
    return np.array([features[start : start + size].ravel() for start in range(0, len(features) - size + 1, shift)])
