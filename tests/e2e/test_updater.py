import base64
import json
import tarfile

import pytest

from harness.page import CommandError
from harness.program import BUILD

PACKAGE_URL = "http://updates.test/quenlix.tar.gz"


def make_package(quenlix):
    """The installed program once more, with a file by which to know it."""
    marker = quenlix.folder / "from-the-update"
    marker.write_text("99.0.0")
    package = quenlix.folder / "package.tar.gz"
    with tarfile.open(package, "w:gz", compresslevel=1) as archive:
        archive.add(quenlix.executable, "quenlix")
        archive.add(marker, marker.name)
    return package


def sign(quenlix, package, secret_key=BUILD / "tests/e2e/update.key"):
    quenlix.run("minisign", "-S", "-s", secret_key, "-m", package)
    return package.with_name(package.name + ".minisig").read_bytes()


def publish(quenlix, content, signature):
    entry = {"url": PACKAGE_URL, "signature": base64.b64encode(signature).decode()}
    manifest = {"version": "99.0.0", "platforms": {"linux-x86_64": entry}}
    quenlix.web.routes |= {"http://updates.test/latest.json": json.dumps(manifest).encode(), PACKAGE_URL: content}


def listing(quenlix):
    return {path: path.stat().st_ino for path in quenlix.folder.glob("program*/**/*")}


def test_a_signed_update_is_installed_from_the_footer_and_the_program_restarts(quenlix):
    package = make_package(quenlix)
    publish(quenlix, package.read_bytes(), sign(quenlix, package))
    (quenlix.program_dir / "notes.txt").write_text("the user's own")
    quenlix.write_settings(onboarding_completed=True, update_checks_enabled=True, show_whats_new_on_update=False)
    old_executable = quenlix.executable.stat().st_ino

    quenlix.start().click("Update available")
    quenlix.wait_for_log("Recording overlay window created successfully", times=2)
    assert (quenlix.program_dir / "from-the-update").exists() and (quenlix.program_dir / "notes.txt").exists()
    assert quenlix.run("stat", "-Lc", "%i", f"/proc/{quenlix.process.pid}/exe") != str(old_executable)
    assert list(quenlix.folder.glob("program*")) == [quenlix.program_dir]


def test_a_bad_package_is_refused_and_the_program_is_untouched(quenlix):
    package = make_package(quenlix)
    content, signature = package.read_bytes(), sign(quenlix, package)
    stranger = quenlix.folder / "stranger.key"
    quenlix.run("minisign", "-G", "-W", "-p", quenlix.folder / "stranger.pub", "-s", stranger)
    strangers_signature = sign(quenlix, package, stranger)
    package.write_bytes(content[:-100])
    before = listing(quenlix)

    page = quenlix.start()
    for bad_content, bad_signature, reason in [
        (content[:50] + bytes([content[50] ^ 1]) + content[51:], signature, "signature does not match"),
        (content[:-100], signature, "signature does not match"),
        (content, signature.replace(b"timestamp:", b"timestamp:1"), "signature does not match"),
        (content, strangers_signature, "signed with another key"),
        (content, b"nonsense", "not a minisign signature"),
        (content[:-100], sign(quenlix, package), "Failed to install the update"),
    ]:
        publish(quenlix, bad_content, bad_signature)
        update = page.invoke("plugin:updater|check")
        with pytest.raises(CommandError, match=reason):
            page.invoke("plugin:updater|download_and_install", rid=update["rid"], onEvent=0)
        assert listing(quenlix) == before
