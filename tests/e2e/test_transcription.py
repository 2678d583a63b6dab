import json
import os
import random
import shutil
import struct
import wave

import pytest

from harness.desktop import SPEECH
from harness.dictation import Speaker
from harness.page import CommandError
from harness.program import BUILD

FIXTURES = BUILD / "fixtures"
SENTENCE = "The quick brown fox jumps over the lazy dog."


def install(program, fixture, name=None):
    source = FIXTURES / fixture
    destination = program.data_dir / "models" / (name or source.name)
    destination.parent.mkdir(parents=True, exist_ok=True)
    (shutil.copytree if source.is_dir() else shutil.copy)(source, destination)
    return destination


def transcribe(program, *options, file=SPEECH):
    return program.command_line("--transcribe-file", file, *options)


def failure(finished):
    """The exit code and the message of a run that must have printed no result."""
    assert finished.stdout == ""
    [message] = [line for line in finished.stderr.splitlines() if line.startswith("error: ")]
    return finished.returncode, message.removeprefix("error: ")


@pytest.mark.parametrize(
    "model, fixture, text",
    [
        ("mini", "whisper/mini.bin", SENTENCE),
        ("parakeet-tdt-0.6b-v3", "models/parakeet-tdt-0.6b-v3-int8", "Hello world. This is a test of local dictation."),
        ("moonshine-base", "models/moonshine-base", "Hello from Moonshine."),
        ("moonshine-tiny-streaming-en", "models/moonshine-tiny-streaming-en", "Hello from the stream."),
        ("sense-voice-int8", "models/sense-voice-int8", "Hello from Sense Voice."),
        ("gigaam-v3-e2e-ctc", "models/giga-am-v3-int8", "Привет от Гигаам."),
        ("canary-180m-flash", "models/canary-180m-flash", "Hello from Canary."),
        ("cohere-int8", "models/cohere-int8", "Hello from Cohere in 2 lines."),
    ],
)
def test_every_kind_of_engine_transcribes_a_file(headless, model, fixture, text):
    install(headless, fixture)
    finished = transcribe(headless, "--model", model, "--json")
    assert finished.returncode == 0, finished.stderr
    report = json.loads(finished.stdout)
    assert report["text"] == text
    assert report["bound_backend"] == ("cpu" if model == "mini" else "onnx")
    assert text not in finished.stderr + headless.log()


def test_the_report_follows_the_options_and_the_settings(headless):
    install(headless, "whisper/mini-german.bin", "ggml-small.bin")
    headless.write_settings(selected_model="small", translate_to_english=True, model_unload_timeout="immediately")

    output = transcribe(headless, "--json", "--repeat", "3").stdout
    report = json.loads(output)
    assert output.count("\n") == 1 and list(report) == sorted(report)
    assert (report["model"], report["requested_device"], report["text"]) == ("small", "settings", "The fox jumps.")
    assert len(report["transcribe_ms"]) == 3 and report["best_ms"] == min(report["transcribe_ms"])
    assert report["rtf"] == pytest.approx(report["audio_secs"] * 1000 / report["best_ms"])

    summary, text = transcribe(headless, "--repeat", "0", "--device-index", "0").stdout.splitlines()
    assert summary.startswith("model=small device=index 0 backend=cpu audio=2.99s load=")
    assert text == "text: The fox jumps."


def test_a_processor_without_the_fast_module_uses_the_baseline(headless):
    install(headless, "whisper/mini-english.bin")
    (headless.program_dir / "vocalith-cpu-avx2.so").unlink()
    assert transcribe(headless, "--model", "mini-english").stdout.endswith(f"text: {SENTENCE}\n")

    (headless.program_dir / "vocalith-cpu-baseline.so").unlink()
    assert headless.command_line("--list-devices").stdout == "No vocalith-binding compute devices registered.\n"
    code, message = failure(transcribe(headless, "--model", "mini-english"))
    assert code == 1 and "require backend modules" in message


def test_without_onnx_runtime_only_its_engines_fail_and_they_say_why(headless):
    install(headless, "whisper/mini-english.bin")
    install(headless, "models/moonshine-base")
    (headless.program_dir / "libonnxruntime.so.1").unlink()
    assert transcribe(headless, "--model", "mini-english").stdout.endswith(f"text: {SENTENCE}\n")
    code, message = failure(transcribe(headless, "--model", "moonshine-base"))
    assert code == 1
    cause = "Failed to load moonshine model moonshine-base: Failed to load ONNX Runtime: "
    assert message.startswith(f"load_model('moonshine-base') failed: {cause}")
    assert message.endswith("/libonnxruntime.so.1: cannot open shared object file: No such file or directory")


def test_a_file_that_is_no_model_is_an_error_not_a_crash(headless):
    path = install(headless, "whisper/mini-english.bin", "broken.bin")
    good = path.read_bytes()
    absurd = good[:4] + struct.pack("<11i", *[0x7FFFFFFF] * 11) + good[48:]
    for content in (b"", random.Random(1).randbytes(100_000), absurd, good[:-1000]):
        path.write_bytes(content)
        code, message = failure(transcribe(headless, "--model", "broken"))
        assert code == 1
        assert message.startswith("load_model('broken') failed: Failed to load whisper model broken: model load failed")


def test_bad_requests(headless):
    assert failure(transcribe(headless)) == (2, "no model selected (pass --model or pick one in the app)")
    install(headless, "whisper/mini-english.bin")
    headless.write_settings(selected_model="mini-english")
    assert failure(transcribe(headless, "--model", ""))[0] == 2
    assert failure(transcribe(headless, "--model", "small")) == (1, "load_model('small') failed: Model not downloaded")
    assert "No compute device with index 7" in failure(transcribe(headless, "--device-index", "7"))[1]

    file = headless.folder / "input.wav"
    assert failure(transcribe(headless, file=file))[1].startswith(f"cannot open {file}: ")
    file.write_bytes(SPEECH.read_bytes()[:-100])
    assert failure(transcribe(headless, file=file))[1].startswith(f"failed to read {file}: ")
    with wave.open(str(file), "wb") as stereo:
        stereo.setparams((2, 2, 44100, 0, "NONE", ""))
    expected = "expected 16 kHz mono 16-bit PCM WAV, got 44100 Hz / 2 ch / 16-bit Int"
    assert failure(transcribe(headless, file=file)) == (2, expected)


def test_listings(headless):
    install(headless, "whisper/mini-english.bin")
    heading, device = headless.command_line("--list-devices", "--list-models").stdout.splitlines()
    assert heading == "vocalith-binding compute devices:" and device.startswith("  index=0 kind=cpu name=")

    models = json.loads(headless.command_line("--list-models", "--json").stdout)
    width = max(len(model["id"]) for model in models)
    heading, *lines = headless.command_line("--list-models").stdout.splitlines()
    assert heading == "Available models (✓ = installed):" and len(lines) == len(models)
    assert [line for line in lines if "✓" in line] == [f"  ✓  {'mini-english':<{width}}  Mini English"]
    marks = ["" if not line.endswith("]") else line[line.rindex("  [") :] for line in lines]
    assert marks == [
        "  [not supported in this build]"
        if not model["loads_in_this_build"]
        else "  [recommended]" if model["is_recommended"] else ""
        for model in models
    ]
    assert marks[:5] == ["  [not supported in this build]"] * 5


def gguf_named(name):
    def text(value):
        return struct.pack("<Q", len(value)) + value

    return b"GGUF" + struct.pack("<IQQ", 3, 0, 1) + text(b"general.name") + struct.pack("<I", 8) + text(name)


def test_listings_show_what_files_say_without_letting_them_steer_the_terminal(headless):
    name = "Evil\x1b[2J\u202eeman\nforged line\x7f\U000e0001"
    (headless.data_dir / "models").mkdir(parents=True)
    (headless.data_dir / "models/odd.gguf").write_bytes(gguf_named(name.encode()))
    # A reference in the cache that never ends, as a pipe without a writer would.
    refs = headless.home / ".cache/huggingface/hub/models--lumbo-computer--canary-180m-flash-gguf/refs"
    refs.mkdir(parents=True)
    os.mkfifo(refs / "main")

    listed = headless.command_line("--list-models", "--json")
    assert listed.returncode == 0
    assert not any(character in listed.stdout for character in "\x1b\u202e\x7f\U000e0001")
    models = json.loads(listed.stdout)
    assert [model["name"] for model in models if model["id"] == "odd"] == [name]

    listed = headless.command_line("--list-models")
    lines = listed.stdout.splitlines()[1:]
    assert listed.returncode == 0 and len(lines) == len(models)
    escaped = r"Evil\u{1b}[2J\u{202e}eman\nforged line\u{7f}\u{e0001}"
    width = max(len(model["id"]) for model in models)
    marked = "  [not supported in this build]"
    assert [line for line in lines if " odd " in line] == [f"  ✓  {'odd':<{width}}  {escaped}{marked}"]


def test_the_engines_commands(quenlix):
    install(quenlix, "whisper/mini-streaming.bin")
    page = quenlix.start()
    offered = page.invoke("get_available_accelerators")
    assert offered == {"vocalith": ["auto", "cpu", "gpu"], "ort": ["cpu"], "gpu_devices": []}

    page.invoke("set_active_model", modelId="mini-streaming")
    page.invoke("change_vocalith_accelerator_setting", accelerator="cpu")
    page.invoke("change_ort_accelerator_setting", accelerator="cuda")
    page.invoke("change_vocalith_gpu_device", device="gone")
    with pytest.raises(CommandError, match="unknown variant `GPU`"):
        page.invoke("change_vocalith_accelerator_setting", accelerator="GPU")
    settings = page.invoke("get_app_settings")
    keys = ("vocalith_accelerator", "ort_accelerator", "vocalith_gpu_device")
    assert [settings[key] for key in keys] == ["cpu", "cuda", "gone"]
    assert page.invoke("get_model_load_status") == {"is_loaded": True, "current_model": "mini-streaming"}

    page.invoke("unload_model_manually")
    assert page.invoke("get_model_load_status") == {"is_loaded": False, "current_model": None}


def test_the_live_preview_only_grows_and_its_final_text_is_pasted(quenlix, editor):
    install(quenlix, "whisper/mini-streaming.bin")
    # Not loaded before the first dictation, which loads it: the file's header tells that it can stream.
    speaker = Speaker(quenlix, editor, selected_model="mini-streaming")
    previews = speaker.page.listen("stream-text-event")
    speaker.dictate()
    editor.wait_for_text(SENTENCE)

    committed = [preview["committed"] for preview in previews()]
    assert committed and all(later.startswith(text) for text, later in zip(committed, committed[1:] + [SENTENCE]))
    assert "Live preview finalized" in quenlix.log() and "vocalith-binding run:" not in quenlix.log()
