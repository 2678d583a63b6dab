"""make_distribution.py FOLDER: writes the tests' distribution file there, with a new pair of update keys."""

import base64
import json
import subprocess
import sys
from pathlib import Path

folder = Path(sys.argv[1])
public_key, secret_key = folder / "update.pub", folder / "update.key"
subprocess.run(["minisign", "-G", "-f", "-W", "-p", public_key, "-s", secret_key], check=True, capture_output=True)

distribution = json.loads(Path(__file__).with_name("distribution.json").read_text())
distribution["update_public_key"] = base64.b64encode(public_key.read_bytes()).decode()
(folder / "distribution.json").write_text(json.dumps(distribution))
