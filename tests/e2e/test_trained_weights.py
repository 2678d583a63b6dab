import json
import re
import shutil

import pytest

from harness.busy_processors import busy_processors
from harness.dictation import Speaker
from harness.waiting import wait_for
from harness.trained_weights import READINGS, eighteen_seconds_of_speech, reading, trained_weights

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


def test_a_dictation_through_whisper_on_a_machine_busy_on_every_processor_pastes_what_a_run_writes(quenlix, editor):
    """While another program keeps every processor busy, a dictation of 18 s streams its previews and pastes the text
    that a run of its recording writes on the command line. Each of whisper.cpp's threads spun for the others at every
    step of a graph, so that the final pass took a minute."""
    install(quenlix, MODELS["ggml-tiny.en"])
    speaker = Speaker(quenlix, editor, selected_model="ggml-tiny.en")
    with busy_processors():
        speaker.dictate(recording=eighteen_seconds_of_speech(quenlix.data_dir))
        quenlix.wait_for_log("Live preview finalized")
        pasted = speaker.wait_for_history()[0]["transcription_text"]
        editor.wait_for_text(pasted)

    [recording] = speaker.recordings()
    run = quenlix.command_line("--transcribe-file", recording, "--model", "ggml-tiny.en", "--json")
    assert run.returncode == 0, run.stderr
    assert pasted == json.loads(run.stdout)["text"]


def words(text):
    """Without case or punctuation; any other character parts words, as "ill-disposed" is "ill disposed"."""
    return re.findall(r"[^\W_]+", text.lower())


def wrong_words(live, final):
    """The fewest words to insert, drop or change in the live words to make any start of the final ones."""
    row = list(range(len(final) + 1))
    for index, word in enumerate(live):
        above, row = row, [index + 1]
        for end in range(1, len(final) + 1):
            row.append(min(above[end - 1] + (word != final[end - 1]), above[end] + 1, row[end - 1] + 1))
    return min(row)


def loops(text):
    """The phrases of one to four words that the words of the text say three times or more in a row."""
    said = words(text)
    found = set()
    for length in range(1, 5):
        for start in range(len(said) - 3 * length + 1):
            copies = [said[start + copy * length : start + (copy + 1) * length] for copy in range(3)]
            if copies[0] == copies[1] == copies[2]:
                found.add(tuple(copies[0]))
    return found


def test_the_live_text_of_whisper_foretells_the_pasted_text_without_loops(quenlix, editor):
    """As a new user dictates the LibriVox clips and their 18 s join, the overlay's texts hold no phrase three times in a
    row that the pasted text lacks, and at most a quarter of their words differ from the start of the pasted text that
    each comes closest to. How many there are depends on how fast the machine is."""
    install(quenlix, MODELS["ggml-tiny.en"])
    joined = eighteen_seconds_of_speech(quenlix.data_dir)
    recordings = [reading(number) for number in ("0870", "0880", "0890", "0920", "0930")] + [joined]

    speaker = Speaker(quenlix, editor, selected_model="ggml-tiny.en")
    received = speaker.page.listen("stream-text-event")
    figures = []
    newest = None
    for recording in recordings:
        before = len(received())
        speaker.dictate(recording=recording)
        # The history keeps only the latest few entries.
        entry = wait_for(lambda: (entries := speaker.history()) and entries[0]["id"] != newest and entries[0])
        newest, final = entry["id"], entry["transcription_text"]
        live = [event["committed"] + event["tentative"] for event in received()[before:]]
        shown = [text for text in live if words(text)]
        wrong = sum(wrong_words(words(text), words(final)) for text in shown)
        wrong /= max(1, sum(len(words(text)) for text in shown))
        looping = [text for text in shown if loops(text) - loops(final)]
        figures.append((recording.stem.rsplit("-", 1)[-1], len(shown), round(100 * wrong, 1), len(looping)))
        assert not looping and wrong <= 0.25, (recording.name, final, live)
    print("recording, live texts, % of wrong words, loops:", figures)
