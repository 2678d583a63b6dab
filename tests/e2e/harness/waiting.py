import time

# Only a failing test waits this long, so it can be generous enough for a busy machine.
PATIENCE = 60


def wait_for(condition, what=None, patience=PATIENCE):
    """Returns the first true value of `condition()`."""
    deadline = time.monotonic() + patience
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what or condition}; last value: {value!r}")
        time.sleep(0.03)
    return value
