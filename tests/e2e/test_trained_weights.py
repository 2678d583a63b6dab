import json
import shutil

import pytest

from harness.dictation import Speaker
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


def test_a_dictation_through_whisper_pastes_the_sentence_into_the_other_window(quenlix, editor):
    install(quenlix, MODELS["ggml-tiny.en"])
    speaker = Speaker(quenlix, editor, selected_model="ggml-tiny.en")
    speaker.dictate(recording=reading("0870"))
    editor.wait_for_text(READINGS["0870"])
    assert editor.keys() == ["ctrl+v"]
