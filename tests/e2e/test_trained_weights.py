import json
import shutil

import pytest

from harness.trained_weights import READINGS, reading, trained_weights

# The model id, and where its weights go in the program's models folder.
MODELS = {
    "moonshine-base": "moonshine-base",
    "ggml-tiny.en": "ggml-tiny.en.bin",
}


def install(program, name):
    source = trained_weights(name)
    destination = program.data_dir / "models" / name
    destination.parent.mkdir(parents=True, exist_ok=True)
    (shutil.copytree if source.is_dir() else shutil.copy)(source, destination)


@pytest.mark.parametrize("model", MODELS)
def test_each_trained_model_writes_what_the_reader_says(headless, model):
    install(headless, MODELS[model])
    for number, text in READINGS.items():
        finished = headless.command_line("--transcribe-file", reading(number), "--model", model, "--json")
        assert finished.returncode == 0, finished.stderr
        assert json.loads(finished.stdout)["text"] == text, number
