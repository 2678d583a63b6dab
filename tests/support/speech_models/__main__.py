"""python3 -m speech_models FOLDER

FOLDER/models/ gets a folder for each built-in ONNX model, named as in the application's models folder. For the engines'
own tests, FOLDER/engines/ gets unusual and defective models, real speech and its reference features.
"""

import shutil
import sys
from pathlib import Path

import numpy as np

from . import reference_features
from .cohere import cohere, cohere_other_export
from .ctc import INV_STDDEV, NEG_MEAN, fun_asr_nano, gigaam, sense_voice
from .defects import defective_models
from .graph import Graph
from .moonshine import moonshine, moonshine_streaming
from .nemo import canary, parakeet

SPEECH = "/usr/share/pocketsphinx/test/data/goforward.raw"


def built_in_models():
    return {
        "parakeet-tdt-0.6b-v2-int8": parakeet(),
        "parakeet-tdt-0.6b-v3-int8": parakeet(),
        "moonshine-base": moonshine(),
        "moonshine-tiny-streaming-en": moonshine_streaming(),
        "moonshine-small-streaming-en": moonshine_streaming(),
        "moonshine-medium-streaming-en": moonshine_streaming(),
        "sense-voice-int8": sense_voice(),
        "giga-am-v3-int8": gigaam(),
        "canary-180m-flash": canary(9999, "noitn"),
        "canary-1b-v2": canary(10000, "itn"),
        "cohere-int8": cohere(),
    }


def engine_test_data():
    speech = np.fromfile(SPEECH, "<i2") / 32768
    fbank = reference_features.kaldi_fbank(speech)
    log_mel = reference_features.plain_log_mel(speech)
    arrays = {
        "speech": speech,
        "kaldi": fbank,
        "plain": log_mel,
        "plain-odd": reference_features.plain_log_mel(speech, 315),
    }
    talkative = "<s> " + "▁a ▁b " * 250
    return {
        "arrays": {name: array.astype("<f4").tobytes() for name, array in arrays.items()},
        "sense-voice-exact": sense_voice((reference_features.stack(fbank, 7, 6) + NEG_MEAN) * INV_STDDEV),
        "nano": fun_asr_nano(),
        "gigaam-exact": gigaam(log_mel.T),
        "gigaam-unnamed-blank": gigaam(names_blank=False),
        "cohere-other-export": cohere_other_export(),
        "moonshine-talkative": moonshine(talkative),
        "moonshine-no-masks": moonshine(masks=False),
        "streaming-talkative": moonshine_streaming(talkative, max_seq_len=20),
        **defective_models(),
    }


def write(root, folders):
    shutil.rmtree(root, ignore_errors=True)
    for folder, files in folders.items():
        for name, content in files.items():
            path = root / folder / name
            path.parent.mkdir(parents=True, exist_ok=True)
            if isinstance(content, Graph):
                content = content.serialise()
            path.write_bytes(content.encode() if isinstance(content, str) else content)


write(Path(sys.argv[1]) / "models", built_in_models())
write(Path(sys.argv[1]) / "engines", engine_test_data())
