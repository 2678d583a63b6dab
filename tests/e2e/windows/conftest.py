import pytest

from harness.windows_program import WindowsQuenlix
from harness.wine import Wine


@pytest.fixture
def wine():
    with Wine() as started:
        yield started


@pytest.fixture
def desktop(wine):
    return wine


@pytest.fixture
def quenlix(wine):
    """A fresh installation on a fresh Windows. The test starts it."""
    with WindowsQuenlix(wine) as program:
        yield program
        print(program.output())
