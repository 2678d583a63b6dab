import pytest

from harness.desktop import Desktop
from harness.editor import Editor
from harness.program import Quenlix
from harness.tray import Tray


@pytest.fixture
def desktop():
    with Desktop() as started:
        yield started


@pytest.fixture
def quenlix(desktop):
    """A fresh installation and profile on its own desktop. The test starts it."""
    with Quenlix(desktop) as program:
        yield program
        print(program.output())


@pytest.fixture
def editor(desktop):
    """A window to dictate into. Call `editor.focus()` after starting the program, whose window takes the focus."""
    return Editor(desktop)


@pytest.fixture
def tray(desktop):
    """A notification area on the desktop, in which the program's icon and menu can be read and clicked."""
    with Tray(desktop) as area:
        yield area


@pytest.fixture
def headless():
    """A fresh installation and profile with no display, sound server or session bus."""
    with Quenlix(None) as program:
        yield program
