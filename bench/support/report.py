"""How a benchmark script hands its rows to the table."""


def report_ratio(name, baseline_name, measured, baseline, unit, target):
    """The target is the most that measured / baseline may be."""
    print("row", name, baseline_name, measured, baseline, unit, "ratio", target, sep="\t", flush=True)


def report_excess(name, baseline_name, measured, baseline, unit, target):
    """The target is the most that measured - baseline may be."""
    print("row", name, baseline_name, measured, baseline, unit, "excess", target, sep="\t", flush=True)


def report_skipped(name, reason):
    """A row that says why the benchmark could not run."""
    print("skipped", name, reason, sep="\t", flush=True)
