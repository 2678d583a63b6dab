import shutil

from .desktop import SPEECH
from .program import BUILD, link_or_copy
from .waiting import wait_for

MODEL = "parakeet-tdt-0.6b-v3"
MODEL_FOLDER = f"{MODEL}-int8"
# What the miniature model hears in any sound.
TRANSCRIPT = "Hello world. This is a test of local dictation."

SHORTCUT = "ctrl+shift+space"
POST_PROCESS_SHORTCUT = "ctrl+space"
MICROPHONE_READY = "Microphone is receiving samples"


def install_model(quenlix, fixture=f"models/{MODEL_FOLDER}", build=BUILD):
    """Puts a folder of the build's fixtures where the program looks for MODEL, in place of any that is there."""
    folder = quenlix.data_dir / "models" / MODEL_FOLDER
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(build / "fixtures" / fixture, folder, copy_function=link_or_copy)


def prepare_for_dictation(quenlix, build=BUILD, **settings):
    """A profile that is past onboarding, with MODEL selected and no LLM to ask, unless the settings say otherwise."""
    install_model(quenlix, build=build)
    defaults = {
        "onboarding_completed": True,
        "show_whats_new_on_update": False,
        "selected_model": MODEL,
        "post_process_provider_id": "custom",
    }
    quenlix.write_settings(**defaults | settings)


class Speaker:
    """A user who has started the program, and dictates into the editor with real keys and the real microphone."""

    def __init__(self, quenlix, editor, **settings):
        self._quenlix = quenlix
        self._desktop = quenlix.desktop
        self._recordings_begun = 0
        prepare_for_dictation(quenlix, **settings)
        self.page = quenlix.start()
        self.page.invoke("initialize_input_simulator")
        self.page.invoke("initialize_shortcuts")
        self._desktop.wait_for_window("Quenlix")
        editor.focus()

    def speak(self, recording=SPEECH):
        """Waits for the next recording to begin, and says a sentence."""
        self._recordings_begun += 1
        self._quenlix.wait_for_log(MICROPHONE_READY, self._recordings_begun)
        self._desktop.speak(recording)

    def tap(self, shortcut=SHORTCUT):
        self._desktop.xdotool("key", shortcut)

    def dictate(self, shortcut=SHORTCUT, recording=SPEECH):
        """Holds the shortcut for one sentence. The text follows a moment later."""
        self._desktop.xdotool("keydown", shortcut)
        self.speak(recording)
        self._desktop.xdotool("keyup", shortcut)

    def history(self):
        """Newest first."""
        return self.page.invoke("get_history_entries")["entries"]

    def wait_for_history(self, count=1):
        """An entry is written beside the paste, and can be the later of the two."""
        wait_for(lambda: len(self.history()) == count, f"{count} history entries")
        return self.history()

    def recordings(self):
        return sorted((self._quenlix.data_dir / "recordings").iterdir())
