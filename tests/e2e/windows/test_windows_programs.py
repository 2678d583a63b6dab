"""The GoogleTest programs of the Windows build, each on a desktop of its own."""

import json
import subprocess

import pytest

from harness.wine import WINDOWS_BUILD


def googletest_programs():
    listing = subprocess.check_output(["ctest", "--show-only=json-v1"], cwd=WINDOWS_BUILD)
    names = [test["name"] for test in json.loads(listing)["tests"]]
    assert names, "run scripts/build windows first"
    return names


@pytest.mark.parametrize("name", googletest_programs())
def test_program(wine, name):
    finished = wine.run_program(WINDOWS_BUILD / f"test-bin/{name}.exe", "--gtest_brief=1", timeout=600)
    print(finished.stdout, finished.stderr)
    assert finished.returncode == 0 and "[  PASSED  ]" in finished.stdout
