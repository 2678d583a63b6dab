"""Cohere, with caches of the real size."""

from .graph import FLOAT, INT64, Graph
from .speaking import CONTROL_TOKENS, QUIET, WRONG, Vocabulary, last_position_scores, prompt, recite

CACHE = [8, 1, 8, 1024, 128]
USUAL_NAMES = "tokens in_n_layer_self_k_cache in_n_layer_self_v_cache n_layer_cross_k n_layer_cross_v offset"
OTHER_NAMES = (
    "input_ids past_key_values.key past_key_values.value encoder_kv_cache.key encoder_kv_cache.value cache_position"
)


def _encoder():
    graph = Graph()
    peak = graph.input("waveform", FLOAT, [1, "samples"]).peak()
    graph.output("n_layer_cross_v", graph.value(-1.0).expand(8, 1, 4, 1024))
    graph.output("n_layer_cross_k", peak.expand(8, 1, 4, 1024))
    return graph


def _decoder(scripts, vocabulary, end, names):
    graph = Graph()
    declarations = [(INT64, [1, "fed"]), *[(FLOAT, CACHE)] * 2, *[(FLOAT, [8, 1, "frames", 1024])] * 2, (INT64, [])]
    fed, keys, values, cross_keys, cross_values, offset = [
        graph.input(name, *declared) for name, declared in zip(names.split(), declarations)
    ]
    count = fed.size(1)

    def cells(positions):
        return positions.reshape(-1, 1) * [0, 0, 0, 1, 0]

    new, seen = cells(graph.range(count) + offset), cells(graph.range(count + offset))
    keys = keys.op("ScatterND", new, fed.flat().to(FLOAT))
    values = values.op("ScatterND", new, fed.flat().to(FLOAT) * -1.0)
    history = keys.op("GatherND", seen)
    sound = (history + values.op("GatherND", seen) == 0.0).all() & (cross_values.max() == -1.0)
    token = recite(history.to(INT64), scripts, vocabulary, end, cross_keys.max() > QUIET, sound)
    graph.output("logits", last_position_scores(token, count, vocabulary))
    graph.output("out_n_layer_self_k_cache", keys)
    graph.output("out_n_layer_self_v_cache", values)
    return graph


def cohere():
    scripts = [
        prompt("en", "en", "noitn") + "▁Hello ▁from ▁Cohere <pad> ▁in ▁ 2 ▁lines .",
        prompt("zh", "zh", "noitn") + "你 <0xE5> <0xA5> <0xBD>",
        prompt("fr", "fr", "noitn") + "▁la " * 12,
    ]
    vocabulary = Vocabulary(*CONTROL_TOKENS, "<|endoftext|>", WRONG, *scripts)
    return {
        "cohere-encoder.int8.onnx": _encoder(),
        "cohere-decoder.int8.onnx": _decoder(scripts, vocabulary, "<|endoftext|>", USUAL_NAMES),
        "tokens.txt": vocabulary.lines(),
    }


def cohere_other_export():
    """The second choice of every name, and a vocabulary without "<|endoftext|>" and "<|nodiarize|>"."""
    scripts = [prompt("en", "en", "noitn").replace("<|nodiarize|>", "") + "▁Another ▁export"]
    vocabulary = Vocabulary("<unk> <pad>", WRONG, "▁end", *scripts)
    return {
        "onnx/encoder_model.int8.onnx": _encoder(),
        "onnx/decoder_model_merged.int8.onnx": _decoder(scripts, vocabulary, "▁end", OTHER_NAMES),
        "onnx/vocabulary.txt": vocabulary.lines(),
    }
