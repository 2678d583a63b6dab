import pytest

from harness.program import running
from harness.windows_program import WindowsQuenlix


@pytest.fixture
def desktop(wine):
    return wine


@pytest.fixture
def quenlix(wine):
    """A fresh installation on a fresh Windows. The test starts it."""
    yield from running(WindowsQuenlix(wine))
