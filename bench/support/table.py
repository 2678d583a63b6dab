"""Runs the benchmarks one after the other and prints their rows as one Markdown table."""

import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def command_for(source):
    return [sys.executable, source] if source.suffix == ".py" else [ROOT / "build/linux/bench" / source.stem]


def format_row(name, baseline_name, measured, baseline, unit, kind, target):
    measured, baseline, target = float(measured), float(baseline), float(target)
    if kind == "shown":
        shown = f"{measured / baseline:.2f}x" if baseline > 0 else ""
        return f"| {name} | {measured:.4g} {unit} | {baseline_name} | {baseline:.4g} {unit} | {shown} | | for comparison |"
    if kind == "ratio":
        figure = measured / baseline
        shown, limit = f"{figure:.2f}x", f"{target:g}x"
    else:
        figure = measured - baseline
        shown, limit = f"{figure:+.2f} {unit}", f"+{target:g} {unit}"
    verdict = "met" if figure <= target else "**missed**"
    return f"| {name} | {measured:.4g} {unit} | {baseline_name} | {baseline:.4g} {unit} | {shown} | {limit} | {verdict} |"


def main(names):
    environment = os.environ | {"PYTHONPATH": f"{ROOT / 'bench'}:{ROOT / 'tests/e2e'}"}
    failed = False
    print("| Benchmark | Measured | Baseline | Baseline's cost | Result | Target | |\n|---|---|---|---|---|---|---|")
    for source in sorted((ROOT / "bench").glob("*_bench.*")):
        if names and source.stem.removesuffix("_bench") not in names:
            continue
        run = subprocess.run(command_for(source), env=environment, stdout=subprocess.PIPE, text=True)
        for line in run.stdout.splitlines():
            if line.startswith("row\t"):
                print(format_row(*line.split("\t")[1:]), flush=True)
            elif line.startswith("skipped\t"):
                name, reason = line.split("\t")[1:]
                print(f"| {name} | | | | | | skipped: {reason} |", flush=True)
        if run.returncode != 0:
            print(f"| {source.stem} | | | | | | **failed to run** |")
            failed = True
    return int(failed)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
