import io
import os
import tarfile

import pytest

from harness.disk import small_disk
from harness.page import CommandError
from harness.program import BUILD
from harness.waiting import wait_for

REPOSITORY = "lumbo-computer/canary-180m-flash-gguf"
FILE = "canary-180m-flash-Q8_0.gguf"
CATALOG_MODEL = f"{REPOSITORY}/{FILE}"
CACHE = ".cache/huggingface/hub/models--" + REPOSITORY.replace("/", "--")


def write(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content)


def tar_gz(files):
    packed = io.BytesIO()
    with tarfile.open(fileobj=packed, mode="w:gz", compresslevel=1) as archive:
        for name, content in files.items():
            entry = tarfile.TarInfo(name)
            entry.size = len(content)
            archive.addfile(entry, io.BytesIO(content))
    return packed.getvalue()


def begin_download(page, model):
    page.script("window.__QUENLIX__.invoke('download_model', {modelId: arguments[0]})", model)


def kill_and_restart(quenlix):
    quenlix.process.kill()
    quenlix.process.wait()
    quenlix.web.stall_after = None
    return quenlix.start()


def test_a_fresh_profile_lists_every_model_and_a_rescan_finds_what_appears(quenlix):
    page = quenlix.start()
    models = page.invoke("get_available_models")
    assert len(models) == 85 and not any(model["is_downloaded"] for model in models)
    assert [models[0]["name"], models[10]["name"]] == ["Parakeet Unified EN 0.6B", "Parakeet V3"]
    assert page.invoke("get_current_model") == ""
    assert page.invoke("get_model_info", modelId="my-model") is None

    write(quenlix.data_dir / "models/my-model.bin", b"weights")
    write(quenlix.data_dir / "models/moonshine-base.partial", b"12345")
    write(quenlix.home / CACHE / "refs/main", b"c0ffee\n")
    write(quenlix.home / CACHE / "snapshots/c0ffee" / FILE, b"weights")
    page.invoke("rescan_local_models")
    assert page.invoke("get_model_info", modelId="my-model")["name"] == "My Model"
    assert page.invoke("get_model_info", modelId="moonshine-base")["partial_size"] == 5
    assert page.invoke("get_model_info", modelId=CATALOG_MODEL)["is_downloaded"]


def test_a_failed_download_reaches_the_page_as_an_event_and_as_the_answer(quenlix):
    # A fresh profile's welcome page fetches the onboarding model by itself, and that would fail here too.
    quenlix.write_settings(onboarding_completed=True, show_whats_new_on_update=False)
    page = quenlix.start()
    failures = page.listen("model-download-failed")
    with pytest.raises(CommandError, match="server returned HTTP 404 Not Found"):
        page.invoke("download_model", modelId="turbo")
    assert failures() == [{"model_id": "turbo", "error": "server returned HTTP 404 Not Found"}]


@pytest.mark.parametrize(
    "model, url, partial",
    [
        ("turbo", "http://models.test/ggml-large-v3-turbo.bin", "ggml-large-v3-turbo.bin.partial"),
        (CATALOG_MODEL, f"http://hub.test/{REPOSITORY}/resolve/main/{FILE}", "tag.sync.part"),
    ],
    ids=["file server", "hub"],
)
def test_a_download_that_is_killed_resumes(quenlix, model, url, partial):
    content = quenlix.web.routes[url] = os.urandom(3_000_000)
    quenlix.web.headers = {"ETag": '"tag"', "X-Repo-Commit": "c0ffee"}
    quenlix.web.stall_after = 2_000_000
    quenlix.environment["HF_ENDPOINT"] = "http://hub.test"
    begin_download(quenlix.start(), model)
    wait_for(lambda: any(path.stat().st_size > 1_900_000 for path in quenlix.home.rglob(partial)), "the partial file")

    page = kill_and_restart(quenlix)
    assert not page.invoke("get_model_info", modelId=model)["is_downloaded"]
    # Only a download that keeps what it has can now end with the right bytes.
    quenlix.web.routes[url] = bytes(1_900_000) + content[1_900_000:]
    page.invoke("download_model", modelId=model)
    assert page.invoke("get_model_info", modelId=model)["is_downloaded"]
    assert next(quenlix.home.rglob(os.path.basename(url))).read_bytes() == content


def test_a_download_that_the_disk_cannot_hold_fails_before_its_first_byte(quenlix):
    quenlix.web.routes["http://models.test/ggml-large-v3-turbo.bin"] = bytes(3 << 20)
    quenlix.web.routes[f"http://hub.test/{REPOSITORY}/resolve/main/{FILE}"] = bytes(3 << 20)
    quenlix.web.headers = {"ETag": '"tag"', "X-Repo-Commit": "c0ffee"}
    quenlix.environment["HF_ENDPOINT"] = "http://hub.test"
    full = "Not enough disk space for the download: it needs 3.0 MB more, and 1.0 MB are free"
    quenlix.write_settings(onboarding_completed=True, show_whats_new_on_update=False)
    with small_disk(quenlix.data_dir / "models", "1m"), small_disk(quenlix.home / CACHE, "1m"):
        page = quenlix.start()
        with pytest.raises(CommandError, match=f"^{full}$"):
            page.invoke("download_model", modelId="turbo")
        with pytest.raises(CommandError, match=rf"failed after 1 attempt\(s\): InsufficientStorage\({full}\)$"):
            page.invoke("download_model", modelId=CATALOG_MODEL)
        downloads = [url for url, _ in quenlix.web.requests if url.endswith((".bin", ".gguf"))]
        assert len(downloads) == 2
        assert page.invoke("get_model_info", modelId="turbo")["partial_size"] == 0


def test_an_extraction_that_is_killed_leaves_no_half_model(quenlix):
    # Every file is written through to the disk, so that these take long enough to be interrupted.
    files = {f"inner/{number}.onnx": bytes(20_000) for number in range(3000)}
    archive = quenlix.web.routes["http://models.test/moonshine-base.tar.gz"] = tar_gz(files)
    models = quenlix.data_dir / "models"
    signs_of_extraction = [models / "moonshine-base.extracting/unpacked/inner", models / "moonshine-base"]
    begin_download(quenlix.start(), "moonshine-base")
    wait_for(lambda: any(map(os.path.exists, signs_of_extraction)), "the extraction")

    # On a fast disk the kill may come too late, and then the model has to be whole.
    page = kill_and_restart(quenlix)
    model = page.invoke("get_model_info", modelId="moonshine-base")
    if not model["is_downloaded"]:
        assert model["partial_size"] == len(archive)
        page.invoke("download_model", modelId="moonshine-base")
    assert [path.name for path in models.iterdir()] == ["moonshine-base"]
    assert len(list((models / "moonshine-base").iterdir())) == len(files)


def test_a_model_is_cancelled_downloaded_loaded_and_deleted(quenlix):
    quenlix.web.routes["http://models.test/ggml-large-v3-turbo.bin"] = (BUILD / "fixtures/whisper/mini.bin").read_bytes()
    quenlix.web.stall_after = 10_000
    page = quenlix.start()
    progress = page.listen("model-download-progress")
    begin_download(page, "turbo")
    wait_for(progress, "the download")
    page.invoke("cancel_download", modelId="turbo")
    with pytest.raises(CommandError, match="Model not downloaded: turbo"):
        page.invoke("set_active_model", modelId="turbo")

    def state():
        return [page.invoke(name) for name in ("get_current_model", "get_transcription_model_status", "is_model_loading")]

    quenlix.web.stall_after = None
    page.invoke("download_model", modelId="turbo")
    page.invoke("set_active_model", modelId="turbo")
    assert state() == ["turbo", "turbo", False]
    page.invoke("delete_model", modelId="turbo")
    assert state() == ["", None, True]
    assert not list((quenlix.data_dir / "models").iterdir())


def test_the_models_page_says_which_models_this_build_cannot_load_in_place_of_recommending_them(quenlix):
    quenlix.write_settings(onboarding_completed=True, show_whats_new_on_update=False)
    page = quenlix.start()
    page.click("Models")
    page.wait_for_text("Available to Download")
    titles = "[...document.querySelectorAll('[role=button] h3')].slice(0, 6)"
    first_badges = page.script(f"return {titles}.map(title => title.nextSibling?.textContent)")
    assert first_badges == ["Legacy"] + ["Not supported in this build"] * 5
