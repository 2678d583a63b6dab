"""Writes a Whisper model of the Hugging Face layout as a ggml file: convert_whisper.py MODEL_FOLDER MEL_FILTERS OUTPUT

    MODEL_FOLDER  holds model.safetensors, config.json and vocab.json
    MEL_FILTERS   mel_filters.npz of the openai-whisper source package (its array "mel_80" or "mel_128")
    OUTPUT        the ggml file to write: matrices as 16-bit floats, vectors, biases and position tables as 32-bit

scripts/fetch-weights runs it on models that it fetches by name, with the mel filters that it pins; it needs numpy and
safetensors. It writes the tensors in the safetensors file's order, on which the digest pinned there for tiny.en's
conversion depends.
"""

import json
import re
import struct
import sys
from pathlib import Path

import numpy as np
from safetensors.numpy import load_file

# Hugging Face's names of the parts of a layer, and ggml's.
PARTS = {
    "self_attn.q_proj": "attn.query",
    "self_attn.k_proj": "attn.key",
    "self_attn.v_proj": "attn.value",
    "self_attn.out_proj": "attn.out",
    "self_attn_layer_norm": "attn_ln",
    "encoder_attn.q_proj": "cross_attn.query",
    "encoder_attn.k_proj": "cross_attn.key",
    "encoder_attn.v_proj": "cross_attn.value",
    "encoder_attn.out_proj": "cross_attn.out",
    "encoder_attn_layer_norm": "cross_attn_ln",
    "fc1": "mlp.0",
    "fc2": "mlp.2",
    "final_layer_norm": "mlp_ln",
}
WHOLE = {
    "encoder.embed_positions.weight": "encoder.positional_embedding",
    "encoder.layer_norm.weight": "encoder.ln_post.weight",
    "encoder.layer_norm.bias": "encoder.ln_post.bias",
    "decoder.embed_positions.weight": "decoder.positional_embedding",
    "decoder.embed_tokens.weight": "decoder.token_embedding.weight",
    "decoder.layer_norm.weight": "decoder.ln.weight",
    "decoder.layer_norm.bias": "decoder.ln.bias",
}
KEPT_IN_FULL = {"encoder.conv1.bias", "encoder.conv2.bias", "encoder.positional_embedding", "decoder.positional_embedding"}


def ggml_name(name):
    name = name.removeprefix("model.")
    if name in WHOLE:
        return WHOLE[name]
    layer = re.fullmatch(r"(encoder|decoder)\.layers\.(\d+)\.(.+)\.(weight|bias)", name)
    if layer:
        stack, number, part, kind = layer.groups()
        return f"{stack}.blocks.{number}.{PARTS[part]}.{kind}"
    return name


def byte_decoder():
    """GPT-2's vocabulary spells each byte as a printable character; this undoes that."""
    printable = list(range(ord("!"), ord("~") + 1)) + list(range(ord("¡"), ord("¬") + 1))
    printable += list(range(ord("®"), ord("ÿ") + 1))
    characters = printable[:]
    shifted = 0
    for byte in range(256):
        if byte not in printable:
            printable.append(byte)
            characters.append(256 + shifted)
            shifted += 1
    return {chr(character): byte for byte, character in zip(printable, characters)}


def convert(folder, filters_file, output):
    config = json.loads((folder / "config.json").read_text())
    vocabulary = json.loads((folder / "vocab.json").read_text(encoding="utf-8"))
    bands = config["num_mel_bins"]
    filters = np.load(filters_file)[f"mel_{bands}"].astype(np.float32)
    weights = load_file(folder / "model.safetensors")

    def integers(*numbers):
        return struct.pack(f"<{len(numbers)}i", *numbers)

    parts = [
        b"lmgg",
        integers(config["vocab_size"], config["max_source_positions"], config["d_model"],
                 config["encoder_attention_heads"], config["encoder_layers"], config["max_target_positions"],
                 config["d_model"], config["decoder_attention_heads"], config["decoder_layers"], bands, 1),
        integers(*filters.shape),
        filters.tobytes(),
    ]
    decoder = byte_decoder()
    tokens = sorted(vocabulary.items(), key=lambda item: item[1])
    parts.append(integers(len(tokens)))
    for text, _ in tokens:
        encoded = bytes(decoder[character] for character in text)
        parts += [integers(len(encoded)), encoded]

    for name, data in weights.items():
        name = ggml_name(name)
        if name == "proj_out.weight":
            continue  # the same numbers as the token embedding
        if name in ("encoder.conv1.bias", "encoder.conv2.bias"):
            data = data.reshape(data.shape[0], 1)
        in_full = data.ndim < 2 or name in KEPT_IN_FULL
        data = data.astype(np.float32 if in_full else np.float16)
        encoded_name = name.encode()
        parts += [integers(data.ndim, len(encoded_name), 0 if in_full else 1), integers(*reversed(data.shape))]
        parts += [encoded_name, data.tobytes()]
    output.write_bytes(b"".join(parts))


if __name__ == "__main__":
    convert(Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]))
