import os
import wave
from pathlib import Path

import pytest

VARIABLE = "QUENLIX_TRAINED_WEIGHTS"
# Names a multilingual Whisper where the folder has no ggml-tiny.bin; only the GoogleTest programs read it.
MULTILINGUAL_VARIABLE = "QUENLIX_MULTILINGUAL_WHISPER"
LIBRIVOX = Path("/usr/share/pocketsphinx/test/data/librivox")

# What a person reads in these recordings, as the trained models write it.
READINGS = {
    "0870": "And Mr. John Dashwood had then leisure to consider how much there might be prudently in his power to do "
    "for them.",
    "0920": "Had he married a more amiable woman, he might have been made still more respectable than he was.",
    "0930": "He might even have been made amiable himself.",
}
HOW_TO_PROVIDE = (
    ". scripts/test fetches the folder into build/cache/weights/trained by itself (scripts/fetch-weights), where Hugging "
    "Face can be reached; or set the variable to a folder that holds ggml-tiny.en.bin, and moonshine-base with "
    "encoder_model.onnx, decoder_model_merged.onnx and tokenizer.json"
)


def reading(number):
    """The recording of READINGS[number]: 16 kHz mono WAV."""
    return LIBRIVOX / f"sense_and_sensibility_01_austen_64kb-{number}.wav"


def eighteen_seconds_of_speech(folder):
    """The recordings 0870, 0890 and 0920 joined in a file of the folder: 18.45 s of three sentences."""
    joined = folder / "joined.wav"
    with wave.open(str(joined), "wb") as output:
        for number in ("0870", "0890", "0920"):
            with wave.open(str(reading(number))) as clip:
                if number == "0870":
                    output.setparams(clip.getparams())
                output.writeframes(clip.readframes(clip.getnframes()))
    return joined


def trained_weights_folder():
    """What VARIABLE names, or None where it is unset or empty."""
    folder = os.environ.get(VARIABLE)
    return Path(folder) if folder else None


def trained_weights(name):
    """A file or folder of trained speech weights, from the folder that VARIABLE names. The test fails where the
    variable is unset, or where the folder or the file is missing."""
    folder = trained_weights_folder()
    if not folder:
        pytest.fail(
            f"{VARIABLE} is not set: it names the folder of the trained speech weights that this test hears"
            + HOW_TO_PROVIDE
        )
    if not folder.is_dir():
        pytest.fail(f"{VARIABLE} names {folder}, which is not a folder{HOW_TO_PROVIDE}")
    path = folder / name
    if not path.exists():
        pytest.fail(f"the trained weights' folder {folder} has no {name}{HOW_TO_PROVIDE}")
    return path
