"""Moonshine and Moonshine streaming."""

import itertools
import json

from .graph import BOOL, FLOAT, INT64, Graph
from .speaking import QUIET, WRONG, Vocabulary, one_hot, recite, remembered

HEADS, HEAD_SIZE = 8, 52
SAMPLES_PER_STATE = 384


def moonshine(script="<s> ▁Hello ▁from ▁Moon <0x73> hine.", masks=True):
    """Its caches have the real size. Each is marked with its own number, so that no two can be swapped."""
    vocabulary = Vocabulary("<unk> <s> </s>", WRONG, script)

    encoder = Graph()
    samples = encoder.input("input_values", FLOAT, [1, "samples"])
    if masks:
        samples = samples * encoder.input("attention_mask", INT64, [1, "samples"]).to(FLOAT)
    encoder.output("last_hidden_state", encoder.join(samples.peak(), samples.size(1).to(FLOAT)).reshape(1, 1, 2))

    decoder = Graph()
    fed = decoder.input("input_ids", INT64, [1, 1])
    states = decoder.input("encoder_hidden_states", FLOAT, [1, 1, 2]).flat()
    cached = decoder.input("use_cache_branch", BOOL, [1])[0]
    sample_count = states[1].to(INT64)
    sound = decoder.value(True)
    if masks:
        mask = decoder.input("encoder_attention_mask", INT64, [1, "samples"])
        sound = (mask.size(1) == sample_count) & (mask.flat()[-1] == 1)

    history = None
    state_count = sample_count // SAMPLES_PER_STATE
    for mark, name in enumerate(itertools.product(range(8), ["decoder", "encoder"], ["key", "value"])):
        layer, part, kind = name
        past = decoder.input(f"past_key_values.{layer}.{part}.{kind}", FLOAT, [None, HEADS, None, HEAD_SIZE])
        positions = past.size(0) * past.size(2)
        sound &= (past.size(0) == cached.to(INT64)) & (past.size(2) > 0)
        if part == "decoder":
            seen = decoder.join(remembered(past, HEAD_SIZE, positions) - mark, fed)
            history = seen if history is None else history
            sound &= (seen == history).all()
            present = (seen + mark).to(FLOAT).reshape(-1, 1).expand(1, HEADS, positions + 1, HEAD_SIZE)
        else:
            sound &= (positions == cached.choose(state_count, 0)) & ((past.max() == float(mark)) | (positions == 0))
            present = decoder.value(float(mark)).expand(1, HEADS, cached.choose(0, state_count), HEAD_SIZE)
        decoder.output(f"present.{layer}.{part}.{kind}", present)
    token = recite(history, [script], vocabulary, "</s>", states[0] > QUIET, sound)
    decoder.output("logits", one_hot(token, len(vocabulary)))

    tokenizer = {
        "added_tokens": [{"id": index, "special": True} for index in range(3)],
        "model": {"vocab": {token: index for index, token in enumerate(vocabulary.tokens)}},
    }
    return {
        "encoder_model.onnx": encoder,
        "decoder_model_merged.onnx": decoder,
        "tokenizer.json": json.dumps(tokenizer),
    }


def _frontend():
    """A frame for each 320 samples: their peak, and 1 if the state was carried over as it should be."""
    graph = Graph()
    chunk = graph.input("audio_chunk", FLOAT, [1, "samples"])
    buffer = graph.input("sample_buffer", FLOAT, [1, 79])
    consumed = graph.input("sample_len", INT64, [1])
    conv1 = graph.input("conv1_buffer", FLOAT, [1, 5, 4])
    conv2 = graph.input("conv2_buffer", FLOAT, [1, 7, 4])
    chunks = graph.input("frame_count", INT64, [1])
    count = chunks.to(FLOAT)
    sound = (consumed == chunks * 1280).all() & (buffer == count).all() & (conv2 == count * 3.0).all()
    sound &= (conv1.flat() == count * ([2.0] * 18 + [0.0] * 2)).all()

    frames = chunk.size(1) // 320
    peaks = chunk.slice(0, frames * 320, axis=1).reshape(frames, 320).peak(axes=[1])
    columns = graph.join(peaks, sound.to(FLOAT).expand(frames)).reshape(1, 2, frames)
    graph.output("features", columns.op("Transpose", perm=[0, 2, 1]))
    graph.output("sample_buffer_out", graph.join(buffer + 1.0, -1.0))
    graph.output("sample_len_out", consumed + chunk.size(1), INT64)
    # One too short and one too long: the engine pads and cuts.
    graph.output("conv1_buffer_out", (conv1 + 2.0).flat().slice(0, 18))
    graph.output("conv2_buffer_out", graph.join(conv2 + 3.0, -1.0))
    graph.output("frame_count_out", chunks + 1, INT64)
    return graph


def moonshine_streaming(script="<s> ▁Hello ▁from <pad> ▁the ▁stream.", **overrides):
    vocabulary = Vocabulary("<unk> </s>", WRONG, script)
    depth, heads, head_size = 6, 8, 40
    cache = [depth, 1, heads, None, head_size]

    encoder = Graph()
    encoder.output("encoded", encoder.input("features", FLOAT, [1, "frames", 2]) * [1.0, 2.0])

    adapter = Graph()
    encoded = adapter.input("encoded", FLOAT, [1, "frames", 2])
    offset = adapter.input("pos_offset", INT64, [1]).to(FLOAT).expand(1, encoded.size(1), 1)
    adapter.output("memory", encoded.op("Concat", offset, axis=2))

    cross = Graph()
    memory = cross.input("memory", FLOAT, [1, "frames", 3])
    shape = (depth, 1, heads, memory.size(1), head_size)
    cross.output("k_cross", memory.slice(0, 1, axis=2).max().expand(*shape))
    cross.output("v_cross", ((memory.slice(1, 3, axis=2) == [2.0, 0.0]).all().to(FLOAT) * -1.0).expand(*shape))

    decoder = Graph()
    fed = decoder.input("token", INT64, [1, 1])
    keys, values, cross_keys, cross_values = [
        decoder.input(name, FLOAT, cache) for name in ["k_self", "v_self", "out_k_cross", "out_v_cross"]
    ]
    history = decoder.join(remembered(keys, head_size, keys.size(3)), fed)
    sound = (decoder.join(remembered(values, head_size, values.size(3)) - 100, fed) == history).all()
    token = recite(history, [script], vocabulary, "</s>", cross_keys.max() > QUIET, sound & (cross_values.max() < 0.0))
    decoder.output("logits", decoder.join(one_hot(token, len(vocabulary)), 9.0).reshape(1, 1, -1))
    for name, mark in [("out_k_self", 0), ("out_v_self", 100)]:
        column = (history + mark).to(FLOAT).reshape(-1, 1)
        decoder.output(name, column.expand(depth, 1, heads, history.size(0), head_size))

    config = {
        **{"encoder_dim": 2, "decoder_dim": 3, "depth": depth, "nheads": heads, "head_dim": head_size},
        **{"vocab_size": len(vocabulary), "bos_id": vocabulary["<s>"], "eos_id": vocabulary["</s>"]},
        **{"d_model_frontend": 5, "c1": 7, **overrides},
    }
    return {
        "streaming_config.json": json.dumps(config),
        "frontend.onnx": _frontend(),
        "encoder.onnx": encoder,
        "adapter.onnx": adapter,
        "cross_kv.onnx": cross,
        "decoder_kv.onnx": decoder,
        "tokenizer.bin": b"".join(bytes([len(token.encode())]) + token.encode() for token in vocabulary.tokens),
    }
