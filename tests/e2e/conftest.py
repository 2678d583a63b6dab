import pytest

from harness.desktop import Desktop
from harness.editor import Editor
from harness.program import Quenlix, running
from harness.tray import Tray
from harness.wine import Wine


@pytest.fixture
def desktop():
    with Desktop() as started:
        yield started


@pytest.fixture
def quenlix(desktop):
    """A fresh installation and profile on its own desktop. The test starts it."""
    yield from running(Quenlix(desktop))


@pytest.fixture
def wine():
    """A desktop on which Windows programs run under Wine, beside Linux ones."""
    with Wine() as started:
        yield started


@pytest.fixture
def quenlix_beside_wine(wine):
    """The program as `quenlix` gives it, on the desktop of `wine`."""
    yield from running(Quenlix(wine))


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
