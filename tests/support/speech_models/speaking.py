"""What the models of all families share: a vocabulary, and reciting a sentence token by token."""

from .graph import FLOAT, INT64

WRONG = "▁wrong"

# A sample above this is sound; the quietest speech is far louder.
QUIET = 0.002

CONTROL_TOKENS = (
    "<|startofcontext|> <|startoftranscript|> <|emo:undefined|> <|pnc|> <|itn|> <|noitn|> <|notimestamp|> "
    "<|nodiarize|> <|en|> <|de|> <|fr|> <|zh|>"
).split()


def prompt(source, target, normalisation):
    return (
        f"<|startofcontext|> <|startoftranscript|> <|emo:undefined|> <|{source}|> <|{target}|> <|pnc|> "
        f"<|{normalisation}|> <|notimestamp|> <|nodiarize|> "
    )


class Vocabulary:
    """Numbers the tokens of some texts, in which spaces separate tokens, in the order of their first use."""

    def __init__(self, *texts):
        self.tokens = list(dict.fromkeys(" ".join(texts).split()))

    def __len__(self):
        return len(self.tokens)

    def __getitem__(self, token):
        return self.tokens.index(token)

    def ids(self, text):
        return [self[token] for token in text.split()]

    def table(self, texts, padding):
        """A row of ids for each text, filled up with the padding token, of which each gets at least one."""
        rows = [self.ids(text) for text in texts]
        width = max(map(len, rows)) + 1
        return [row + [self[padding]] * (width - len(row)) for row in rows]

    def lines(self, spell=str):
        return "".join(f"{spell(token)} {index}\n" for index, token in enumerate(self.tokens))


def one_hot(tokens, size):
    """Scores of shape (1, tokens, size) that favour the given tokens."""
    return (tokens.reshape(1, -1, 1) == tokens.graph.range(size)).to(FLOAT)


def at_most(row, positions):
    """The row's elements at the positions; its last one stands for all beyond."""
    return row[positions.op("Min", row.size(0) - 1)]


def recite(history, scripts, vocabulary, end, heard, sound):
    """The next token of the script that begins with `history`; the end unless `heard`, and "wrong" unless `sound`."""
    graph = history.graph
    length = history.size(0)
    rows = graph.value(vocabulary.table(scripts, end))
    expected = rows.op("Gather", graph.range(length + 1).op("Min", rows.size(1) - 1), axis=1)
    matches = (expected.slice(0, length, axis=1) == history).all(axes=[1]).to(FLOAT)
    following = expected[matches.op("ArgMax", keepdims=0)][length]
    return (sound & (matches.max() > 0.5)).choose(heard.choose(following, vocabulary[end]), vocabulary[WRONG])


def last_position_scores(token, positions, vocabulary):
    """Scores that favour `token` at the last position only."""
    is_last = token.graph.range(positions) == positions - 1
    return one_hot(is_last.choose(token, vocabulary[WRONG]), len(vocabulary))


def remembered(cache, width, count):
    """The tokens in a cache that gives each position `width` adjacent elements."""
    return cache.flat().slice(0, count * width, step=width).to(INT64)
