"""The running program's memory after a model is unloaded, against what it was before the load."""

import re
import shutil
from pathlib import Path

from harness.desktop import Desktop
from harness.program import BUILD, Quenlix
from support.report import report_ratio


def private_megabytes(process):
    """Without the pages of code, which the system can drop whenever it likes."""
    return int(re.search(r"RssAnon:\s+(\d+)", Path(f"/proc/{process.pid}/status").read_text())[1]) / 1024


with Desktop() as desktop, Quenlix(desktop) as quenlix:
    (quenlix.data_dir / "models").mkdir(parents=True)
    shutil.copy(BUILD / "fixtures/whisper/mini.bin", quenlix.data_dir / "models")
    page = quenlix.start()
    page.invoke("get_available_accelerators")

    before = private_megabytes(quenlix.process)
    page.invoke("set_active_model", modelId="mini")
    loaded = private_megabytes(quenlix.process)
    page.invoke("unload_model_manually")
    after = private_megabytes(quenlix.process)
    report_ratio(f"Memory after an unload ({loaded:.0f} MB when loaded)", "before the load", after, before, "MB", 1.1)
