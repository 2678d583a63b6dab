"""Models that are each wrong in one way."""

from .cohere import cohere
from .ctc import gigaam, sense_voice
from .graph import FLOAT, INT64
from .moonshine import moonshine, moonshine_streaming
from .nemo import canary, parakeet


def _without(name):
    return lambda graph: graph.outputs.pop(name)


def _changed(name, change=lambda value: value, element_type=None):
    def edit(graph):
        value, usual_type = graph.outputs[name]
        graph.output(name, change(value), element_type or usual_type)

    return edit


def _flattened(name):
    return _changed(name, lambda value: value.flat())


def _cut(name, axis, length):
    return _changed(name, lambda value: value.slice(0, length, axis=axis))


def _declared(name, shape):
    return lambda graph: graph.inputs.update({name: (FLOAT, shape)})


def _metadata(**entries):
    return lambda graph: graph.metadata.update(entries)


def _flash():
    return canary(100, "noitn")


def _sense_voice_with_two_inputs():
    return {**sense_voice(), "model.int8.onnx": gigaam()["model.int8.onnx"]}


# For each builder and file, the defects by name.
_EDITS = {
    (sense_voice, "model.int8.onnx"): {
        "sense-voice-no-vocab-size": _metadata(vocab_size=""),
        "sense-voice-bad-integer": _metadata(blank_id=" 42"),
        "sense-voice-bad-floats": _metadata(neg_mean="1,2,"),
        "sense-voice-only-chinese": _metadata(lang_zh="+3"),
        "sense-voice-short-cmvn": _metadata(inv_stddev="1,2"),
        "sense-voice-no-shift": _metadata(lfr_window_shift=0),
        "sense-voice-negative-window": _metadata(lfr_window_size=-7),
        "sense-voice-few-frames": _cut("logits", 1, 3),
        "sense-voice-flat": _flattened("logits"),
    },
    (_sense_voice_with_two_inputs, "model.int8.onnx"): {"sense-voice-two-inputs": _metadata(vocab_size=1)},
    (gigaam, "model.int8.onnx"): {
        "gigaam-no-batch": _cut("log_probs", 0, 0),
        "gigaam-integers": _changed("log_probs", element_type=INT64),
    },
    (cohere, "cohere-encoder.int8.onnx"): {"cohere-no-cross": _without("n_layer_cross_v")},
    (cohere, "cohere-decoder.int8.onnx"): {
        "cohere-no-logits": _without("logits"),
        "cohere-no-position": _cut("logits", 1, 0),
    },
    (parakeet, "encoder-model.int8.onnx"): {
        "parakeet-long-length": _changed("encoded_lengths", lambda length: length + 1),
        "parakeet-no-batch": _cut("outputs", 0, 0),
        "parakeet-flat": _flattened("outputs"),
    },
    (parakeet, "decoder_joint-model.int8.onnx"): {
        "parakeet-no-state": _without("output_states_2"),
        "parakeet-dynamic-state": _declared("input_states_1", [2, "batch", "width"]),
        "parakeet-huge-state": _declared("input_states_1", [2**20, "batch", 2**20]),
    },
    (_flash, "encoder-model.int8.onnx"): {"canary-no-mask": _without("encoder_mask")},
    (_flash, "decoder-model.int8.onnx"): {
        "canary-dynamic-cache": _declared("decoder_mems", ["layers", 1, "seen", 16]),
        "canary-integers": _changed("logits", element_type=INT64),
        "canary-no-cache": _without("decoder_hidden_states"),
    },
    (moonshine, "encoder_model.onnx"): {"moonshine-integers": _changed("last_hidden_state", element_type=INT64)},
    (moonshine, "decoder_model_merged.onnx"): {"moonshine-no-logits": _without("logits")},
    (moonshine_streaming, "frontend.onnx"): {
        "streaming-short-buffer": _cut("sample_buffer_out", 0, 78),
        "streaming-narrow-features": _cut("features", 2, 1),
    },
    (moonshine_streaming, "encoder.onnx"): {"streaming-misaligned": _cut("encoded", 1, 1)},
    (moonshine_streaming, "cross_kv.onnx"): {
        "streaming-flat-cross": _flattened("k_cross"),
        "streaming-short-cross": _cut("v_cross", 3, 1),
    },
    (moonshine_streaming, "decoder_kv.onnx"): {
        "streaming-no-cache": _without("out_v_self"),
        "streaming-few-logits": _cut("logits", 2, 2),
    },
}


def defective_models():
    models = {"streaming-huge-buffer": moonshine_streaming(c1=2**62)}
    for (build, file), edits in _EDITS.items():
        for name, edit in edits.items():
            models[name] = build()
            edit(models[name][file])
    return models
