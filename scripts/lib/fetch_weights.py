"""Fetches trained speech weights by name from Hugging Face: fetch_weights.py CACHE [MODEL…]

Run by scripts/fetch-weights in its virtual environment. Without a model, it keeps the weights that the tests hear in
CACHE/trained, each fetched at its pinned revision and checked against its pinned digest, and prints that folder. Given
the name of a Whisper model, it converts that model to ggml and prints the file: a pinned one into CACHE/trained,
verified; any other, at the repository's latest revision, into CACHE/unverified, not verified.
"""

import hashlib
import subprocess
import sys
import tarfile
import tempfile
from dataclasses import dataclass
from pathlib import Path

from huggingface_hub import hf_hub_download

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/support/vocalith"))
from convert_whisper import convert  # noqa: E402

WHISPER_FILES = ("model.safetensors", "config.json", "vocab.json")


@dataclass(frozen=True)
class Copied:
    """A file of a repository at a revision, kept under another name."""

    repository: str
    revision: str
    source: str
    name: str
    digest: str


@dataclass(frozen=True)
class Converted:
    """A Whisper model of the Hugging Face layout, converted to ggml. Unpinned, it has neither revision nor digest."""

    repository: str
    revision: str | None
    name: str
    digest: str | None


@dataclass(frozen=True)
class PackageFile:
    """A file of a PyPI source package."""

    requirement: str
    member: str
    digest: str


# The weights that the tests and benchmarks hear, as QUENLIX_TRAINED_WEIGHTS's folder holds them. Each digest is that of
# the file at its revision, which is fetched whatever the repository has changed since.
MOONSHINE_BASE = "b1e9b6aae3c3c7298f10c3798393fdf38e8fbbad"
TRAINED = (
    Converted("openai/whisper-tiny.en", "87c7102498dcde7456f24cfd30239ca606ed9063", "ggml-tiny.en.bin",
              "8f00db860804243e0ef0f13f6abee882e94b9d4ea1c3190fdc225be644161e8f"),
    # Multilingual, for the test that compares the detected language with whisper.cpp's own detection.
    Converted("openai/whisper-tiny", "169d4a4341b33bc18d8881c4b69c2e104e1cc0af", "ggml-tiny.bin",
              "0c501c95606f73ab5a9d19a309ec93e57e595069c7d38465bf7cabcb64ba22d2"),
    Copied("onnx-community/moonshine-base-ONNX", MOONSHINE_BASE, "onnx/encoder_model_quantized.onnx",
           "moonshine-base/encoder_model.onnx",
           "1dd9ab0a7f987113d30affcba5a068d11c8f90fa0223caa3e491ade431ad9751"),
    Copied("onnx-community/moonshine-base-ONNX", MOONSHINE_BASE, "onnx/decoder_model_merged_quantized.onnx",
           "moonshine-base/decoder_model_merged.onnx",
           "cc9f3cd6698a369c6008b41aa60aa3fb3322e7f03c9bdf19d8e6b7200afca4f3"),
    Copied("onnx-community/moonshine-base-ONNX", MOONSHINE_BASE, "tokenizer.json", "moonshine-base/tokenizer.json",
           "7b913404bdd039af4756783218af4440bc07fb7d6d8258d677e34f95b3ec416f"),
)

# Whisper's mel filter banks (arrays "mel_80" and "mel_128"), as the openai-whisper source package ships them.
MEL_FILTERS = PackageFile("openai-whisper==20250625", "openai_whisper-20250625/whisper/assets/mel_filters.npz",
                          "7450ae70723a5ef9d341e3cee628c7cb0177f36ce42c44b7ed2bf3325f0f6d4c")


def sha256(path):
    digest = hashlib.sha256()
    with path.open("rb") as file:
        while block := file.read(1 << 20):
            digest.update(block)
    return digest.hexdigest()


def say(text):
    print(text, file=sys.stderr, flush=True)


def verified(path, digest, origin):
    """Fails unless the file has the digest."""
    found = sha256(path)
    if found != digest:
        sys.exit(f"{origin} has SHA-256 {found}, not the pinned {digest}")


def install(made, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    made.replace(target)


def mel_filters(cache, work):
    kept = cache / "sources" / Path(MEL_FILTERS.member).name
    if kept.exists() and sha256(kept) == MEL_FILTERS.digest:
        return kept
    say(f"Fetching {MEL_FILTERS.requirement}'s {MEL_FILTERS.member}")
    subprocess.run([sys.executable, "-m", "pip", "download", "--quiet", "--no-deps", "--no-binary", ":all:",
                    "--dest", str(work), MEL_FILTERS.requirement], check=True, stdout=sys.stderr)
    (package,) = work.glob("*.tar.gz")
    made = work / Path(MEL_FILTERS.member).name
    with tarfile.open(package) as archive:
        made.write_bytes(archive.extractfile(MEL_FILTERS.member).read())
    verified(made, MEL_FILTERS.digest, f"{MEL_FILTERS.requirement}'s {MEL_FILTERS.member}")
    install(made, kept)
    return kept


def make(weights, target, cache, work):
    """Writes the weights to a file in work and returns it."""
    if isinstance(weights, Copied):
        say(f"Fetching {weights.repository}'s {weights.source}")
        return Path(hf_hub_download(weights.repository, weights.source, revision=weights.revision, local_dir=work))
    say(f"Fetching {weights.repository} and converting it to {target.name}")
    model = work / "model"
    for name in WHISPER_FILES:
        hf_hub_download(weights.repository, name, revision=weights.revision, local_dir=model)
    made = work / target.name
    convert(model, mel_filters(cache, work), made)
    return made


def keep(weights, folder, cache):
    """The file of the weights in folder, fetched unless it is there already."""
    target = folder / weights.name
    if target.exists() and (weights.digest is None or sha256(target) == weights.digest):
        return target
    with tempfile.TemporaryDirectory(dir=cache) as work:
        made = make(weights, target, cache, Path(work))
        if weights.digest:
            verified(made, weights.digest, f"{weights.name} from {weights.repository}")
        install(made, target)
    return target


def whisper(name):
    pinned = [weights for weights in TRAINED if isinstance(weights, Converted) and weights.repository == name]
    if pinned:
        return pinned[0], "trained"
    if "whisper" not in name.lower():
        sys.exit(f"{name}: only Whisper models are fetched by name")
    file = "ggml-" + name.split("/")[-1].removeprefix("whisper-") + ".bin"
    say(f"No digest is pinned for {name}, so {file} is not verified: use it for benchmarks only, never for tests")
    return Converted(name, None, file, None), "unverified"


def main(cache, models):
    cache = cache.resolve()
    if not models:
        for weights in TRAINED:
            keep(weights, cache / "trained", cache)
        print(cache / "trained")
    for name in models:
        weights, kind = whisper(name)
        print(keep(weights, cache / kind, cache))


if __name__ == "__main__":
    try:
        main(Path(sys.argv[1]), sys.argv[2:])
    except Exception as error:  # a download or package that cannot be had: say why, without the stack
        sys.exit(f"cannot fetch the weights: {type(error).__name__}: {error}")
