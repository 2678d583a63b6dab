"""The waits that a user feels, in the real program: from the press to the microphone, from the release to the paste."""

import contextlib
import ctypes
import functools
import json
import os
import queue
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time

from harness.desktop import Desktop
from harness.dictation import MICROPHONE_READY, TRANSCRIPT, prepare_for_dictation
from harness.editor import Editor
from harness.program import Quenlix
from harness.trained_weights import READINGS, VARIABLE, eighteen_seconds_of_speech, reading, trained_weights_folder
from harness.waiting import PATIENCE
from support.machine_load import machine_load
from support.report import report_excess, report_ratio, report_skipped

ROUNDS = 11
# Of 18 s each, on the quiet machine and during a build: about four minutes in all.
STREAMED_ROUNDS = 5
RELEASE_GRACE_MS = 50
PASTE_DELAY_MS = 60
WHISPER_READING = "0930"


def now():
    return time.perf_counter() * 1000


class Keyboard:
    """Sends keys from this process, since starting xdotool takes longer than what is measured."""

    def __init__(self, desktop):
        self._x11, self._xtest = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._display = ctypes.c_void_p(self._x11.XOpenDisplay(desktop.environment["DISPLAY"].encode()))

    def _code(self, name):
        return self._x11.XKeysymToKeycode(self._display, self._x11.XStringToKeysym(name.encode())) & 0xFF

    def send(self, pressed, *names):
        for name in names:
            self._xtest.XTestFakeKeyEvent(self._display, self._code(name), pressed, 0)
        sent = now()
        self._x11.XFlush(self._display)
        return sent

    def time_of_press(self, name):
        byte, bit = divmod(self._code(name), 8)
        held, deadline = (ctypes.c_uint8 * 32)(), now() + PATIENCE * 1000
        while self._x11.XQueryKeymap(self._display, held) and not held[byte] >> bit & 1:
            assert now() < deadline
            time.sleep(0.001)
        return now()

    def close(self):
        self._x11.XCloseDisplay(self._display)


class Console:
    """The program's log lines, timed as they arrive."""

    def __init__(self, process):
        self._lines = queue.SimpleQueue()
        threading.Thread(target=lambda: [self._lines.put((now(), line)) for line in process.stdout], daemon=True).start()

    def time_of(self, text):
        while True:
            arrived, line = self._lines.get(timeout=PATIENCE)
            if text in line:
                return arrived


def open_bare_microphone(desktop):
    """Milliseconds until libpulse alone has the first 10 ms of the same microphone."""
    pulse = ctypes.CDLL("libpulse-simple.so.0")
    pulse.pa_simple_new.restype = ctypes.c_void_p
    record, float32, unset = 2, 5, 0xFFFFFFFF
    period = ctypes.create_string_buffer(480 * 2 * 4)
    sample_spec = (ctypes.c_uint32 * 3)(float32, 48000, 2)
    buffering = (ctypes.c_uint32 * 5)(unset, unset, unset, unset, len(period))
    server = desktop.environment["PULSE_SERVER"].encode()

    start = now()
    stream = ctypes.c_void_p(pulse.pa_simple_new(server, b"bare", record, None, b"bare", sample_spec, None, buffering, None))
    assert stream and pulse.pa_simple_read(stream, period, ctypes.c_size_t(len(period)), None) == 0
    elapsed = now() - start
    pulse.pa_simple_free(stream)
    return elapsed


def measure_round(desktop, editor, keyboard, console, expected_text):
    bare_open = open_bare_microphone(desktop)
    pressed = keyboard.send(True, "Control_L", "space")
    to_samples = console.time_of(MICROPHONE_READY) - pressed
    desktop.speak()

    released = keyboard.send(False, "space", "Control_L")
    to_paste = keyboard.time_of_press("Control_L") - released
    editor.wait_for_text(expected_text)
    engine_began = console.time_of("Audio vector length")
    engine = console.time_of("x real-time") - engine_began
    console.time_of("Text pasted successfully")
    return to_samples, bare_open, to_paste - engine


def text_once(editor, is_done):
    """The editor's text once `is_done` holds for it, and when it became that by the editor's own clock: its report
    reaches the disk later."""
    deadline = now() + PATIENCE * 1000
    while not is_done((state := editor.text_and_when_it_changed())[0]):
        assert now() < deadline, f"the editor still holds {state[0]!r}"
        time.sleep(0.001)
    return state


def release_to_text(desktop, editor, keyboard, console, recording, is_done):
    """From the release of a dictation of the recording to the editor's text for which `is_done` holds; gives the
    milliseconds and that text."""
    keyboard.send(True, "Control_L", "space")
    console.time_of(MICROPHONE_READY)
    desktop.speak(recording)
    released = keyboard.send(False, "space", "Control_L")
    text, changed = text_once(editor, is_done)
    console.time_of("Text pasted successfully")
    return changed - released, text


def measure_release_to_text(desktop, editor, keyboard, console, expected_text):
    recording = reading(WHISPER_READING)
    return release_to_text(desktop, editor, keyboard, console, recording, lambda text: text == expected_text)[0]


def measure_streamed_release(desktop, editor, keyboard, console, recording):
    """The release to the pasted text of a dictation long enough to stream its live preview, and the text pasted."""
    before = editor.text()
    to_text, text = release_to_text(desktop, editor, keyboard, console, recording, lambda text: text != before)
    return to_text, text.removeprefix(before)


def time_engine_runs(model_file, model_id, rounds):
    """The program's own runs of the model on the same recording, headless, in milliseconds each."""
    with Quenlix(None) as quenlix:
        (quenlix.data_dir / "models").mkdir(parents=True)
        shutil.copy(model_file, quenlix.data_dir / "models")
        options = ["--model", model_id, "--repeat", str(rounds), "--json"]
        finished = quenlix.command_line("--transcribe-file", reading(WHISPER_READING), *options)
        assert finished.returncode == 0, finished.stderr
        report = json.loads(finished.stdout)
        assert report["text"] == READINGS[WHISPER_READING], report["text"]
        return report["transcribe_ms"]


@contextlib.contextmanager
def dictating(custom_models=(), **settings):
    """The program, started for push-to-talk dictation into an editor, with these model files added to its folder; gives
    the desktop, the editor, the keyboard and the log."""
    with Desktop() as desktop, Quenlix(desktop) as quenlix:
        os.environ["HOME"] = str(desktop.folder)  # for libpulse's cookie
        # An idle virtual microphone wakes only every 50 ms, which would hide the figures.
        desktop.spawn("pacat", "-d", "feed", "--latency-msec=10", "/dev/zero")
        prepare_for_dictation(quenlix, shortcut_activation="push_to_talk", paste_delay_ms=PASTE_DELAY_MS, **settings)
        for model in custom_models:
            shutil.copy(model, quenlix.data_dir / "models")
        program = quenlix.spawn(quenlix.executable, environment={"QUENLIX_LOG": "debug"}, stdout=subprocess.PIPE, text=True)
        console = Console(program)
        console.time_of("Shortcuts initialized")
        desktop.wait_for_window("Quenlix")
        editor, keyboard = Editor(desktop), Keyboard(desktop)
        try:
            yield desktop, editor, keyboard, console
        finally:
            keyboard.close()


def main():
    with dictating() as (desktop, editor, keyboard, console):
        rounds = [measure_round(desktop, editor, keyboard, console, TRANSCRIPT * count) for count in range(1, ROUNDS + 1)]
    to_samples, bare_open, to_paste = map(statistics.median, zip(*rounds))
    report_excess("Press to first samples", "a bare device open", to_samples, bare_open, "ms", 20)
    delays = RELEASE_GRACE_MS + PASTE_DELAY_MS
    report_excess("Release to paste keys, less the engine", "the set delays", to_paste, delays, "ms", 20)

    whisper_row = "Release to pasted text, Whisper tiny.en"
    if not trained_weights_folder():
        report_skipped(whisper_row, f"{VARIABLE} is not set")
        return 0
    whisper = trained_weights_folder() / "ggml-tiny.en.bin"
    to_text, engine_runs = [], []
    with dictating([whisper], selected_model="ggml-tiny.en") as (desktop, editor, keyboard, console):
        for count in range(1, ROUNDS + 1):
            to_text.append(measure_release_to_text(desktop, editor, keyboard, console, READINGS[WHISPER_READING] * count))
            # Between the dictations, so that both see the machine's load of the moment.
            engine_runs += time_engine_runs(whisper, "ggml-tiny.en", 3)
        # A dictation long enough to stream its live preview, quiet and then while compilers keep every processor busy.
        recording = eighteen_seconds_of_speech(desktop.folder)
        measure = functools.partial(measure_streamed_release, desktop, editor, keyboard, console, recording)
        quiet = [measure() for _ in range(STREAMED_ROUNDS)]
        with machine_load("build"):
            busy = [measure() for _ in range(STREAMED_ROUNDS)]
    engine = statistics.median(engine_runs)
    baseline = "a run of the engine alone, and the set delays"
    report_excess(whisper_row, baseline, statistics.median(to_text), engine + delays, "ms", 20)

    (quiet_times, quiet_texts), (busy_times, busy_texts) = zip(*quiet), zip(*busy)
    streamed_row = "Release to pasted text, Whisper tiny.en streaming 18 s, during a C++ build of the project"
    quiet_time, busy_time = statistics.median(quiet_times), statistics.median(busy_times)
    report_ratio(streamed_row, "the same, the machine quiet", busy_time, quiet_time, "ms", 2)
    # Spoken into the microphone, a recording starts a few milliseconds earlier or later each time, and the final
    # pass may then set a comma otherwise, quiet or busy: the words must stay.
    if len({words(text) for text in quiet_texts + busy_texts}) > 1:
        print(f"the streamed dictations pasted {quiet_texts} quiet and {busy_texts} busy", file=sys.stderr)
        return 1
    return 0


def words(text):
    return tuple(re.findall(r"[\w'-]+", text.lower()))


if __name__ == "__main__":
    sys.exit(main())
