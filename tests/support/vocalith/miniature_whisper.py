"""Writes miniature Whisper models whose hand-set weights say known sentences: miniature_whisper.py FOLDER

    mini.bin            too deep to stream; detects English
    mini-streaming.bin  streams; detects English, and adds a word for every 0.15 seconds of sound
    mini-german.bin     streams; detects German
    mini-english.bin    streams; English only, with quantised weights; says its sentence even to silence

What they say depends on the request, as listed in SENTENCES. To silence they say nothing. Like an initial prompt,
the English sentence in the text before, as when a decoder hears the text of the window before, makes them say
the prompted sentence.

Each token that matters has a dimension of its own, and the decoder's first MLP holds rules of the form "after this
token, favour that one". Attention with all-zero keys averages what it sees, which tells the rules whether a token
occurred earlier, and for how long there was sound.
"""

import math
import struct
import sys
from pathlib import Path

SENTENCES = {
    "english": "The quick brown fox jumps over the lazy dog.",
    "german": "Der Fuchs springt.",  # language "de"
    "translated": "The fox jumps.",  # the task is to translate
    "prompted": "Quenlix is listening.",  # the initial prompt holds PROMPT_WORD
}
PROMPT_WORD = "Quenlix"
SECONDS_PER_WORD = 0.15

WIDTH, MEL_BANDS, FREQUENCY_BINS, AUDIO_POSITIONS, TEXT_POSITIONS = 64, 80, 201, 1500, 448
F32, F16, Q8_0 = 0, 1, 8
FILE_TYPES = {F16: 1, Q8_0: 2007}

# Two huge constants outweigh everything else in the decoder's variance, which makes its layer norms all but linear.
# They still subtract the mean, so a dimension is read as its difference from one that stays zero.
PLUS, MINUS, ZERO, SECONDS, SAW_GERMAN, SAW_PROMPT, FIRST_TOKEN_DIMENSION = range(7)
CONSTANT = 1000
FAVOUR = 30
GATE = 3000


class Tensor:
    """A sparse matrix: {(row, column): value}. The shape is in ggml's order, columns first."""

    def __init__(self, kind, *shape):
        self.kind, self.shape, self.values = kind, shape, {}

    def __setitem__(self, place, value):
        self.values[place] = value

    def encode(self):
        count = math.prod(self.shape)
        columns = count // self.shape[-1] if len(self.shape) > 1 else count
        values = {row * columns + column: value for (row, column), value in self.values.items()}
        if self.kind == Q8_0:
            data = bytearray(count // 32 * 34)
            for block in {index // 32 for index in values}:
                numbers = [values.get(block * 32 + offset, 0) for offset in range(32)]
                scale = max(map(abs, numbers)) / 127
                struct.pack_into("<e32b", data, block * 34, scale, *(round(number / scale) for number in numbers))
            return data
        number = struct.Struct("<f" if self.kind == F32 else "<e")
        data = bytearray(count * number.size)
        for index, value in values.items():
            number.pack_into(data, index * number.size, value)
        return data


class Whisper:
    """Every tensor of the architecture, all zero until `listen` and `speak` set a few weights."""

    def __init__(self, layers=1, multilingual=True, weights=F16):
        self.layers, self.multilingual, self.weights = layers, multilingual, weights
        self.vocabulary_size = 51865 if multilingual else 51864
        self.vocabulary = [bytes([byte]) for byte in range(256)]
        self.dimensions = {}
        self.rule_count = 0
        self.tensors = {
            "encoder.positional_embedding": Tensor(F32, WIDTH, AUDIO_POSITIONS),
            "encoder.conv1.weight": Tensor(F16, 3, MEL_BANDS, WIDTH),
            "encoder.conv1.bias": Tensor(F32, 1, WIDTH),
            "encoder.conv2.weight": Tensor(F16, 3, WIDTH, WIDTH),
            "encoder.conv2.bias": Tensor(F32, 1, WIDTH),
            "decoder.positional_embedding": Tensor(F32, WIDTH, TEXT_POSITIONS),
            "decoder.token_embedding.weight": Tensor(weights, WIDTH, self.vocabulary_size),
        }
        self.add_norm("encoder.ln_post")
        self.add_norm("decoder.ln")
        for layer in range(layers):
            self.add_block(f"encoder.blocks.{layer}", ["attn"])
            self.add_block(f"decoder.blocks.{layer}", ["attn", "cross_attn"])

    def add_norm(self, name):
        self.tensors[f"{name}.weight"] = Tensor(F32, WIDTH)
        self.tensors[f"{name}.bias"] = Tensor(F32, WIDTH)

    def add_linear(self, name, inputs=WIDTH, outputs=WIDTH, bias=True):
        self.tensors[f"{name}.weight"] = Tensor(self.weights, inputs, outputs)
        if bias:
            self.tensors[f"{name}.bias"] = Tensor(F32, outputs)

    def add_block(self, name, attentions):
        for attention in attentions:
            self.add_norm(f"{name}.{attention}_ln")
            for part in ("query", "key", "value", "out"):
                self.add_linear(f"{name}.{attention}.{part}", bias=part != "key")
        self.add_norm(f"{name}.mlp_ln")
        self.add_linear(f"{name}.mlp.0", outputs=4 * WIDTH)
        self.add_linear(f"{name}.mlp.2", inputs=4 * WIDTH)

    def first_block(self, name):
        return self.tensors[f"decoder.blocks.0.{name}"]

    def add_token(self, text):
        self.vocabulary.append(text.encode())
        return len(self.vocabulary) - 1

    def dimension(self, token):
        dimension = self.dimensions.setdefault(token, FIRST_TOKEN_DIMENSION + len(self.dimensions))
        self.tensors["decoder.token_embedding.weight"][token, dimension] = 1
        return dimension

    def listen(self):
        """Makes SECONDS the length of all that is not silence."""
        for band in range(MEL_BANDS):
            self.tensors["encoder.conv1.weight"][0, 3 * band + 1] = 100 / MEL_BANDS
        self.tensors["encoder.conv1.bias"][0, 0] = 25
        self.tensors["encoder.conv2.weight"][0, 1] = 1
        # A lone channel comes out of a layer norm with the same height, however loud it went in.
        self.tensors["encoder.ln_post.weight"][0, 0] = 1 / math.sqrt(WIDTH - 1)
        self.first_block("cross_attn.value.weight")[0, 0] = 1
        self.first_block("cross_attn.out.weight")[SECONDS, 0] = 30

    def remember(self, flag, tokens):
        """Makes the flag positive once one of the tokens has occurred."""
        for token in tokens:
            self.first_block("attn.value.weight")[flag, self.dimension(token)] = 1
        self.first_block("attn.value.weight")[flag, ZERO] = -len(tokens)
        self.first_block("attn.out.weight")[flag, flag] = 1

    def favour(self, after, token, by=FAVOUR, given=None):
        """After one token, adds max(0, by + the weighted dimensions in `given`) to the score of another."""
        inputs = {self.dimension(after): GATE if given else by} | (given or {})
        for dimension, weight in (inputs | {ZERO: -sum(inputs.values())}).items():
            self.first_block("mlp.0.weight")[self.rule_count, dimension] = weight
        self.first_block("mlp.0.bias")[0, self.rule_count] = by - GATE if given else 0
        self.first_block("mlp.2.weight")[self.dimension(token), self.rule_count] = 1
        self.rule_count += 1

    def speak(self, detects="english", word_by_word=False):
        for position in range(TEXT_POSITIONS):
            self.tensors["decoder.positional_embedding"][position, PLUS] = CONSTANT
            self.tensors["decoder.positional_embedding"][position, MINUS] = -CONSTANT
        for norm in (self.first_block("attn_ln.weight"), self.first_block("mlp_ln.weight"), self.tensors["decoder.ln.weight"]):
            for dimension in range(ZERO, WIDTH):
                norm[0, dimension] = CONSTANT * math.sqrt(2 / WIDTH)

        end_of_text, start, english, _, german = range(50256 + self.multilingual, 50261 + self.multilingual)
        translate, transcribe = 50358, 50359
        first_timestamp = 50363 + self.multilingual
        last_timestamp = first_timestamp + AUDIO_POSITIONS
        self.favour(first_timestamp, end_of_text)
        self.favour(last_timestamp, end_of_text)

        sentences = {}
        for name, sentence in SENTENCES.items():
            words = sentences[name] = [self.add_token(f" {word}") for word in sentence.split()]
            for word, following in zip(words, words[1:] + [last_timestamp]):
                self.favour(word, following)
        if not self.multilingual:
            self.favour(start, sentences["english"][0])
            return self

        self.listen()
        self.remember(SAW_GERMAN, [german])
        prompted_by = [self.add_token(PROMPT_WORD), self.add_token(f" {PROMPT_WORD}"), sentences["english"][-1]]
        self.remember(SAW_PROMPT, prompted_by)
        self.favour(start, {"english": english, "german": german}[detects])
        self.favour(translate, sentences["translated"][0])
        self.favour(transcribe, sentences["english"][0])
        self.favour(transcribe, sentences["german"][0], by=-20, given={SAW_GERMAN: 6000})
        self.favour(transcribe, sentences["prompted"][0], by=-20, given={SAW_PROMPT: 6000})
        self.favour(transcribe, first_timestamp, by=200, given={SECONDS: -6000})
        if word_by_word:
            for count, word in enumerate(sentences["english"][:-1], start=1):
                self.favour(word, last_timestamp, by=FAVOUR + 1000 * count * SECONDS_PER_WORD, given={SECONDS: -1000})
        return self

    def write(self, path):
        def integers(*numbers):
            return struct.pack(f"<{len(numbers)}i", *numbers)

        stack = (WIDTH, 1, self.layers)
        parts = [b"lmgg", integers(self.vocabulary_size, AUDIO_POSITIONS, *stack, TEXT_POSITIONS, *stack, MEL_BANDS)]
        parts.append(integers(FILE_TYPES[self.weights], MEL_BANDS, FREQUENCY_BINS))
        parts.append(struct.pack("<f", 1 / FREQUENCY_BINS) * MEL_BANDS * FREQUENCY_BINS)
        parts += [integers(len(self.vocabulary))] + [integers(len(token)) + token for token in self.vocabulary]
        for name, tensor in self.tensors.items():
            parts += [integers(len(tensor.shape), len(name), tensor.kind, *tensor.shape), name.encode(), tensor.encode()]
        path.write_bytes(b"".join(parts))


if __name__ == "__main__":
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    Whisper(layers=7).speak().write(folder / "mini.bin")
    Whisper().speak(word_by_word=True).write(folder / "mini-streaming.bin")
    Whisper().speak(detects="german").write(folder / "mini-german.bin")
    Whisper(multilingual=False, weights=Q8_0).speak().write(folder / "mini-english.bin")
