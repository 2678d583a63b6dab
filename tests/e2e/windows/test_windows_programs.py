"""The GoogleTest programs of the Windows build, each on a desktop of its own."""

import json
import os
import subprocess
from pathlib import Path

import pytest

from harness.trained_weights import MULTILINGUAL_VARIABLE, VARIABLE, trained_weights_folder
from harness.wine import WINDOWS_BUILD, windows_path

# Cases that test what Wine's WinHTTP does otherwise than the system: each runs on its own, expected to fail, so
# that the day Wine behaves as the system does, the run says so.
WINE_DEVIATIONS = {
    "platform_tests": {
        "Http.SkipsInterimResponsesAndJoinsChunks": "Wine's WinHTTP hands back a 103 interim response as the final one",
    },
    "dictation_tests": {
        "CancellationTest.WhileTheLlmIsSilent": "Wine's WinHTTP keeps the socket of a closed request open",
    },
}


def googletest_programs():
    listing = subprocess.check_output(["ctest", "--show-only=json-v1"], cwd=WINDOWS_BUILD)
    names = [test["name"] for test in json.loads(listing)["tests"]]
    assert names, "run scripts/build windows first"
    return names


def run(wine, name, *options):
    # The tests that hear real speech through trained weights run on Windows too.
    folder = trained_weights_folder()
    environment = {VARIABLE: windows_path(folder.resolve())} if folder else {}
    if model := os.environ.get(MULTILINGUAL_VARIABLE):
        environment[MULTILINGUAL_VARIABLE] = windows_path(Path(model).resolve())
    program = WINDOWS_BUILD / f"test-bin/{name}.exe"
    finished = wine.run_program(program, "--gtest_brief=1", *options, environment=environment, timeout=600)
    print(finished.stdout, finished.stderr)
    return finished.returncode == 0 and "[  PASSED  ]" in finished.stdout


@pytest.mark.parametrize("name", googletest_programs())
def test_program(wine, name):
    deviations = ":".join(WINE_DEVIATIONS.get(name, {}))
    assert run(wine, name, *([f"--gtest_filter=-{deviations}"] if deviations else []))


@pytest.mark.parametrize(
    "name, case",
    [
        pytest.param(name, case, marks=pytest.mark.xfail(strict=True, reason=reason))
        for name, cases in WINE_DEVIATIONS.items()
        for case, reason in cases.items()
    ],
)
def test_a_case_that_wine_does_otherwise(wine, name, case):
    assert run(wine, name, f"--gtest_filter={case}")
