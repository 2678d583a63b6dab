"""SenseVoice, FunASR Nano and GigaAM. Given `expected` features, a model says "wrong" for any others."""

import base64

import numpy as np

from .graph import FLOAT, INT32, INT64, Graph
from .speaking import WRONG, Vocabulary, at_most, one_hot

NEG_MEAN = np.linspace(-9, -7, 560)
INV_STDDEV = np.linspace(0.1, 0.2, 560)


def _as_expected(features, expected):
    return features.graph.value(True) if expected is None else (features - expected).peak() < 0.01


def sense_voice(expected=None):
    queries = "<|language|> <|emotion|> <|event|> <|normalisation|> "
    english, chinese = "▁Hello ▁from ▁Sense ▁Voice", "你 好 好 <blk> 好"
    # By language id and then text-normalisation id.
    scripts = {(0, 14): english + " .", (4, 14): english + " .", (0, 15): "▁don ▁'t ▁stop", (3, 14): chinese + " 。"}
    vocabulary = Vocabulary("<blk>", WRONG, queries, *scripts.values())
    graph = Graph(
        {
            "vocab_size": len(vocabulary),
            "neg_mean": ",".join(map(str, NEG_MEAN)),
            "inv_stddev": ", ".join(f"{value:+e}" for value in INV_STDDEV),
        }
    )
    features = graph.input("x", FLOAT, [1, "frames", 560])
    length = graph.input("x_length", INT32, [1]).to(INT64)[0]
    options = graph.join(graph.input("language", INT32, [1]), graph.input("text_norm", INT32, [1])).to(INT64)

    matches = (options == list(scripts)).all(axes=[1]).to(FLOAT)
    sound = (matches.max() > 0.5) & (length == features.size(1)) & _as_expected(features, expected)
    row = (features.max() > 0.0).choose(matches.op("ArgMax", keepdims=0) + 2, 1)
    rows = graph.value(vocabulary.table([queries + text for text in [WRONG, "", *scripts.values()]], "<blk>"))
    tokens = at_most(rows[sound.choose(row, 0)], graph.range(length + 4))
    # The frame after the valid ones is padding.
    graph.output("logits", one_hot(graph.join(tokens, vocabulary[WRONG]), len(vocabulary)))
    return {"model.int8.onnx": graph, "tokens.txt": vocabulary.lines()}


def fun_asr_nano():
    script = "▁Hello ▁from ▁Nano ."
    vocabulary = Vocabulary(script, "<blk>")
    settings = {"blank_id": vocabulary["<blk>"], "lfr_window_size": 5, "lfr_window_shift": 4, "normalize_samples": 1}
    graph = Graph({"comment": "FunASR-Nano export", "vocab_size": len(vocabulary), "neg_mean": "unread", **settings})
    features = graph.input("speech", FLOAT, [1, "frames", 400])
    tokens = at_most(graph.value(vocabulary.table([script], "<blk>")[0]), graph.range(features.size(1)))
    # Samples scaled to 16 bits would give far more energy.
    graph.output("scores", one_hot((features.max() < 12.0).choose(tokens, vocabulary["<blk>"]), len(vocabulary)))
    tokens_file = vocabulary.lines(lambda token: base64.b64encode(token.encode()).decode())
    return {"model.onnx": graph, "tokens.txt": tokens_file}


def gigaam(expected=None, names_blank=True):
    script = "▁При вет вет <unk> ▁от ▁Гиг а <blk> а м ."
    vocabulary = Vocabulary(WRONG, script.replace("<blk>", ""), "<blk>")
    graph = Graph()
    features = graph.input("features", FLOAT, [1, 64, "frames"])
    length = graph.input("feature_lengths", INT64, [1])[0]

    sound = (length == features.size(2)) & _as_expected(features, expected)
    rows = graph.value(vocabulary.table([WRONG, "", script], "<blk>"))
    row = rows[sound.choose((features.max() > -9.0).choose(2, 1), 0)]
    graph.output("log_probs", one_hot(at_most(row, graph.range((length + 1) // 2)), len(vocabulary)))
    if not names_blank:
        vocabulary.tokens.remove("<blk>")
    return {"model.int8.onnx": graph, "vocab.txt": vocabulary.lines()}
