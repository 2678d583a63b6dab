"""Many dictations in a row with the real program, keys and microphone, with random cancels, model switches and
setting changes between them. Run by scripts/stress; too long for the ordinary test run.

After every dictation: the text is in the editor, or nothing was pasted for a cancelled one. After the run: the
history's newest rows and their recordings are those of the last dictations, the output is unmuted, no key is held,
the overlay is hidden, and memory, threads and open files, sampled every hundred dictations while no sound plays and
the microphone is closed, are flat between samples taken with the same model loaded.

With --disk-writers, that many other processes rewrite small files and flush each to the disk meanwhile, as a busy
machine's other programs do, which holds up every program that writes to the same disk. With --busy-at-paste, the
editor stalls that many seconds at each paste key, as an application on a loaded machine does.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
from pathlib import Path

from harness.desktop import SPEECH, Desktop
from harness.dictation import MICROPHONE_READY, SHORTCUT, TRANSCRIPT, Speaker
from harness.editor import Editor
from harness.program import BUILD, Quenlix
from harness.waiting import wait_for

# Each model's fixture, and what it hears in any sound.
MODELS = {
    "parakeet-tdt-0.6b-v3": ("models/parakeet-tdt-0.6b-v3-int8", TRANSCRIPT),
    "moonshine-base": ("models/moonshine-base", "Hello from Moonshine."),
}
SETTINGS = [
    ("change_mute_while_recording_setting", "enabled", [True, False]),
    ("change_audio_feedback_setting", "enabled", [True, False]),
    ("change_paste_method_setting", "method", ["ctrl_v", "direct"]),
    ("change_reliable_paste_setting", "enabled", [True, False]),
    ("change_overlay_style_setting", "style", ["default", "none"]),
    ("change_vad_enabled_setting", "enabled", [True, False]),
]
HISTORY_LIMIT = 5
OVERLAY_TITLE = "Recording"
# Memory may grow this much past the first sample taken with the same model loaded.
MEMORY_SLACK_KB = 30_000
# Rewrites 64 files of 4 KiB in turn, each flushed to the disk, for the given seconds.
DISK_WRITER = """
import os, sys, time
folder, deadline, index = sys.argv[1], time.monotonic() + float(sys.argv[2]), 0
while time.monotonic() < deadline:
    with open(os.path.join(folder, str(index % 64)), "wb") as file:
        file.write(os.urandom(4096))
        file.flush()
        os.fsync(file.fileno())
    index += 1
"""
# A bound for the writers, in case the run is not there to end them.
DISK_WRITING_SECONDS = 3 * 3600


def start_disk_writers(desktop, count):
    for index in range(count):
        folder = desktop.folder / f"disk-writer-{index}"
        folder.mkdir()
        desktop.spawn(sys.executable, "-c", DISK_WRITER, folder, DISK_WRITING_SECONDS)


def paste_counts(output):
    """How many dictations each way of pasting delivered."""
    clipboard = len(re.findall(r"Using paste method: (?:CtrlV|ShiftInsert|CtrlShiftV)", output))
    reliable = output.count("[reliable-paste] published transcript")
    return {"plain clipboard": clipboard - reliable, "reliable": reliable, "typed": output.count("method: Direct")}


def short_speech(folder):
    """A second of speech, so that a thousand dictations take minutes, not hours."""
    clip = folder / "speech.wav"
    subprocess.run(["sox", SPEECH, clip, "trim", "0", "1.0"], check=True)
    return clip


def usage(pid):
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines())
    kilobytes = {name: int(status[name].split()[0]) for name in ("VmRSS", "RssAnon", "RssFile", "RssShmem")}
    return {
        "memory_kb": kilobytes["VmRSS"],
        # The split tells the heap's growth from mapped model files.
        "anonymous_kb": kilobytes["RssAnon"],
        "file_kb": kilobytes["RssFile"],
        "shared_kb": kilobytes["RssShmem"],
        "threads": int(status["Threads"]),
        "files": len(open_files(pid)),
    }


def open_files(pid):
    """What each descriptor is open on: a path, or a kind such as "socket:[123]" or "anon_inode:[eventfd]"."""
    targets = []
    for descriptor in Path(f"/proc/{pid}/fd").iterdir():
        try:
            targets.append(os.readlink(descriptor))
        except FileNotFoundError:
            pass  # closed meanwhile
    return targets


def kinds(targets):
    """Descriptors by what they are open on, with the numbers of sockets and pipes left out."""
    counts = {}
    for target in targets:
        kind = re.sub(r"\[\d+\]$", "", target)
        counts[kind] = counts.get(kind, 0) + 1
    return counts


def program_streams(desktop):
    """The sound server's playback and capture streams that a client holds, not a module: the program's sounds and
    microphone."""
    lines = []
    for kind in ("sink-inputs", "source-outputs"):
        lines += desktop.run("pactl", "list", "short", kind).splitlines()
    return [line for line in lines if line.split("\t")[2] != "-"]


def output_is_muted(desktop):
    return "yes" in desktop.run("pactl", "get-sink-mute", "speakers")


class Run:
    def __init__(self, quenlix, desktop, editor, speaker, clip, rng):
        self.quenlix, self.desktop, self.editor, self.speaker = quenlix, desktop, editor, speaker
        self.clip, self.rng = clip, rng
        self.model = "parakeet-tdt-0.6b-v3"
        self.recordings = 0
        self.cancelled = 0
        # The text of each pasted dictation, oldest first.
        self.pasted = []

    def wait_for_line(self, text, times):
        """The log file starts afresh when it is full, so the lines are counted on the console, which keeps them all."""
        wait_for(lambda: self.quenlix.output().count(text) >= times, f"the log line {text!r}")

    def record(self, press="keydown"):
        self.desktop.xdotool(press, SHORTCUT)
        self.recordings += 1
        self.wait_for_line(MICROPHONE_READY, self.recordings)
        self.desktop.speak(self.clip)

    def dictate(self):
        self.record()
        self.desktop.xdotool("keyup", SHORTCUT)
        self.pasted.append(MODELS[self.model][1])
        self.editor.wait_for_text("".join(self.pasted))
        self.wait_for_line("Text pasted successfully", len(self.pasted))

    def cancel_while_recording(self):
        # A tap locks the recording on, so that the cancel key is pressed on its own.
        self.record(press="key")
        self.desktop.xdotool("key", "Escape")
        self.cancelled += 1
        self.wait_for_line("Operation cancellation completed", self.cancelled)
        wait_for(lambda: not self.speaker.page.invoke("is_recording"), "the recording to end")

    def switch_model(self):
        self.model = self.rng.choice(list(MODELS))
        self.speaker.page.invoke("set_active_model", modelId=self.model)

    def change_setting(self):
        command, argument, values = self.rng.choice(SETTINGS)
        self.speaker.page.invoke(command, **{argument: self.rng.choice(values)})

    def step(self):
        roll = self.rng.random()
        if roll < 0.15:
            self.cancel_while_recording()
        elif roll < 0.2:
            self.switch_model()
        elif roll < 0.3:
            self.change_setting()
        self.dictate()


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("count", type=int, nargs="?", default=1000)
    arguments.add_argument("--seed", type=int, default=1)
    arguments.add_argument("--disk-writers", type=int, default=0, help="processes that flush small files meanwhile")
    arguments.add_argument("--busy-at-paste", type=float, default=0, help="the editor's stall at a paste, in seconds")
    options = arguments.parse_args()
    rng = random.Random(options.seed)

    with Desktop() as desktop, Quenlix(desktop) as quenlix:
        start_disk_writers(desktop, options.disk_writers)
        editor = Editor(desktop, busy_at_paste=options.busy_at_paste)
        quenlix.environment["QUENLIX_LOG"] = "debug"
        speaker = Speaker(quenlix, editor)
        for model, (fixture, _) in MODELS.items():
            shutil.copytree(BUILD / "fixtures" / fixture, quenlix.data_dir / "models" / model, dirs_exist_ok=True)
        speaker.page.invoke("rescan_local_models")
        run = Run(quenlix, desktop, editor, speaker, short_speech(desktop.folder), rng)

        samples = []
        # What the descriptors of each sample were open on, to name those that a growth consists of.
        descriptors = []
        for index in range(1, options.count + 1):
            try:
                run.step()
            except AssertionError:
                print(f"Dictation {index} failed. The editor's last keys: {editor.keys()[-3:]!r}. The end of the log:",
                      *quenlix.output().splitlines()[-60:], sep="\n")
                raise
            if index % 100 == 0:
                # A sound that still plays, or a microphone that is still open, holds a connection to the sound
                # server with its pipes and events, by design.
                wait_for(lambda: not program_streams(desktop), "the program's sound and microphone to close")
                samples.append(usage(quenlix.process.pid) | {"model": run.model})
                descriptors.append(kinds(open_files(quenlix.process.pid)))
                print(f"{index} dictations: {samples[-1]}", flush=True)

        # The history keeps its newest rows, and their recordings, up to its limit.
        kept = min(len(run.pasted), HISTORY_LIMIT)
        rows = speaker.wait_for_history(kept)
        failures = []
        if [row["transcription_text"] for row in rows] != run.pasted[::-1][:kept]:
            failures.append(f"the history holds {rows!r}")
        if [path.name for path in speaker.recordings()] != sorted(row["file_name"] for row in rows):
            failures.append(f"the recordings are {speaker.recordings()!r}")
        if output_is_muted(desktop):
            failures.append("the output is still muted")
        if speaker.page.invoke("is_recording"):
            failures.append("a recording is still running")
        try:
            wait_for(lambda: not desktop.visible_window(OVERLAY_TITLE), "the overlay to go")
        except AssertionError:
            failures.append("the overlay is still on screen")
        # A modifier that the program left held would turn this into a shortcut.
        typed = len(editor.keys())
        desktop.xdotool("key", "a")
        wait_for(lambda: len(editor.keys()) > typed, "the typed key")
        if editor.keys()[typed] != "a":
            failures.append(f"a typed 'a' arrived as {editor.keys()[typed]!r}")
        # Each model's sessions have thread pools of their own, so like is compared with like.
        alike = [sample for sample in samples if sample["model"] == samples[-1]["model"]] if samples else []
        if len(alike) >= 2:
            first, last = alike[0], alike[-1]
            if last["memory_kb"] > first["memory_kb"] + MEMORY_SLACK_KB:
                failures.append(f"memory grew from {first['memory_kb']} kB to {last['memory_kb']} kB")
            for resource in ("threads", "files"):
                if last[resource] > first[resource] + 2:
                    failures.append(f"{resource} grew from {first[resource]} to {last[resource]}")
            if last["files"] > first["files"] + 2:
                before, after = descriptors[samples.index(first)], descriptors[samples.index(last)]
                grown = {kind: after[kind] - before.get(kind, 0) for kind in after if after[kind] > before.get(kind, 0)}
                failures.append(f"the added descriptors are open on {grown}")
        print(f"{len(run.pasted)} dictations pasted, {run.cancelled} cancelled")
        print(f"Pastes: {paste_counts(quenlix.output())}")
        for failure in failures:
            print("FAILED:", failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
