"""Parakeet and Canary, which share their preprocessor."""

import numpy as np

from .graph import FLOAT, INT32, INT64, Graph
from .speaking import CONTROL_TOKENS, QUIET, WRONG, Vocabulary, at_most, last_position_scores, one_hot, prompt, recite

FRAME = 1280


def _preprocessor():
    """Every feature of a frame is its peak."""
    graph = Graph()
    samples = graph.input("waveforms", FLOAT, [1, "samples"])
    frames = graph.input("waveforms_lens", INT64, [1])[0] // FRAME
    peaks = samples.slice(0, frames * FRAME, axis=1).reshape(frames, FRAME).peak(axes=[1])
    graph.output("features", peaks.expand(1, 128, frames))
    graph.output("features_lens", frames.reshape(1), INT64)
    return graph


def _encoder_inputs(graph):
    peaks = graph.input("audio_signal", FLOAT, [1, 128, "frames"]).max(axes=[0, 1])
    return peaks, graph.input("length", INT64, [1])


def parakeet():
    """Recites while its frames are loud, as fast as the engine allows; that takes two frames."""
    script = "▁Hello ▁world ▁. ▁This ▁is ▁a ▁test ▁of ▁local ▁dic tation ."
    vocabulary = Vocabulary("<unk>", WRONG, script, "<blk>")
    blank = vocabulary["<blk>"]

    encoder = Graph()
    peaks, length = _encoder_inputs(encoder)
    marks = [encoder.value(mark).expand(length) for mark in (5.0, 7.0)]
    encoder.output("outputs", encoder.join(peaks, *marks).reshape(1, 3, length))
    encoder.output("encoded_lengths", length, INT64)

    decoder = Graph()
    frame = decoder.input("encoder_outputs", FLOAT, [1, 3, 1]).flat()
    target = decoder.input("targets", INT32, [1, 1]).to(INT64).reshape(1)[0]
    target_length = decoder.input("target_length", INT32, [1]).to(INT64)[0]
    state_1 = decoder.input("input_states_1", FLOAT, [2, "batch", 640])
    state_2 = decoder.input("input_states_2", FLOAT, [3, "batch", 320])
    emitted = state_1.max().to(INT64)
    tokens = decoder.value([blank] + vocabulary.ids(script) + [blank])
    sound = (
        (frame.slice(1, 3) == [5.0, 7.0]).all()
        & (target == at_most(tokens, emitted))
        & (target_length == 1)
        & (state_2.max() == state_1.max() * 2.0)
    )
    token = sound.choose((frame[0] > QUIET).choose(at_most(tokens, emitted + 1), blank), vocabulary[WRONG])
    # "wrong" always ties with the choice, and the durations that follow the vocabulary beat it.
    scores = one_hot(token, len(vocabulary)).op("Max", one_hot(decoder.value(vocabulary[WRONG]), len(vocabulary)))
    decoder.output("outputs", decoder.join(scores, np.full(5, 9.0)).reshape(1, 1, 1, -1))
    decoder.output("output_states_1", state_1 + 1.0)
    decoder.output("output_states_2", state_2 + 2.0)
    return {
        "nemo128.onnx": _preprocessor(),
        "encoder-model.int8.onnx": encoder,
        "decoder_joint-model.int8.onnx": decoder,
        "vocab.txt": vocabulary.lines(),
    }


def canary(vocabulary_size, normalisation):
    scripts = [
        prompt("en", "en", normalisation) + "▁Hello ▁from <|en|> ▁Can ary .",
        prompt("de", "de", normalisation) + "▁Guten ▁Morgen <unk>",
        prompt("de", "en", normalisation) + "▁Good ▁morning .",
        prompt("fr", "fr", normalisation) + "▁la " * 12,
    ]
    vocabulary = Vocabulary(*CONTROL_TOKENS, "<|endoftext|>", WRONG, *scripts)
    vocabulary.tokens += [f"unused{index}" for index in range(len(vocabulary), vocabulary_size)]

    encoder = Graph()
    peaks, length = _encoder_inputs(encoder)
    encoder.output("encoder_embeddings", peaks.reshape(1, -1, 1).expand(1, length, 4))
    encoder.output("encoder_mask", encoder.value(1).expand(1, length), INT64)

    decoder = Graph()
    fed = decoder.input("input_ids", INT64, [1, "fed"])
    embeddings = decoder.input("encoder_embeddings", FLOAT, [1, "frames", 4])
    mask = decoder.input("encoder_mask", INT64, [1, "frames"])
    cache = decoder.input("decoder_mems", FLOAT, [3, "batch", "seen", 16])
    history = decoder.join(cache.max(axes=[0, 1, 3]).to(INT64), fed)
    token = recite(history, scripts, vocabulary, "<|endoftext|>", embeddings.max() > QUIET, (mask == 1).all())
    decoder.output("logits", last_position_scores(token, fed.size(1), vocabulary))
    decoder.output("decoder_hidden_states", history.reshape(-1, 1).expand(3, 1, history.size(0), 16))
    return {
        "nemo128.onnx": _preprocessor(),
        "encoder-model.int8.onnx": encoder,
        "decoder-model.int8.onnx": decoder,
        "vocab.txt": vocabulary.lines(),
    }
