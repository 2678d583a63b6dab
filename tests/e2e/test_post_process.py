import contextlib
import json
import subprocess
import threading

import pytest

from harness.dictation import TRANSCRIPT, Speaker
from harness.page import CommandError
from harness.web import Web

API_KEY = "sk-very-secret"
CHAT = "http://llm.test/v1/chat/completions"


def test_the_page_lists_the_models_of_a_provider(quenlix):
    page = quenlix.start()
    page.invoke("change_post_process_base_url_setting", providerId="custom", baseUrl="http://llm.test/v1/")
    with pytest.raises(CommandError, match=r"Model list request failed \(404 Not Found\)"):
        page.invoke("fetch_post_process_models", providerId="custom")

    quenlix.web.routes["http://llm.test/v1/models"] = b'{"data": [{"id": "small"}, {"name": "large"}]}'
    assert page.invoke("fetch_post_process_models", providerId="custom") == ["small", "large"]


def test_a_rewrite_arrives_in_roman_letters_and_a_refusal_costs_neither_text_nor_secrets(quenlix, editor):
    speaker = Speaker(quenlix, editor, log_level="trace", post_process_models={"custom": "tidy"})
    speaker.page.invoke("change_post_process_base_url_setting", providerId="custom", baseUrl="http://llm.test/v1")
    speaker.page.invoke("change_post_process_api_key_setting", providerId="custom", apiKey=API_KEY)
    speaker.dictate()
    editor.wait_for_text(TRANSCRIPT)
    quenlix.wait_for_log("404 Not Found")

    quenlix.web.routes[CHAT] = json.dumps({"choices": [{"message": {"content": "मैं ठीक हूँ।"}}]}).encode()
    speaker.dictate()
    editor.wait_for_text(TRANSCRIPT + "Main theek hoon.")
    assert [entry["post_processed_text"] for entry in speaker.wait_for_history(2)] == ["मैं ठीक हूँ।", None]
    assert json.loads(dict(quenlix.web.requests)[CHAT]) == {
        "model": "tidy",
        "messages": [{"role": "user", "content": f"QUENLIX_STYLE: ai\n<transcript>\n{TRANSCRIPT}\n</transcript>"}],
        "stream": False,
        "reasoning_effort": "none",
    }
    written = quenlix.log() + quenlix.output()
    assert [secret for secret in (API_KEY, "local dictation", "ठीक", "theek") if secret in written] == []


def test_a_provider_that_never_answers_costs_the_rewrite_but_not_the_text(quenlix, editor):
    speaker = Speaker(quenlix, editor, post_process_models={"custom": "tidy"})
    speaker.page.invoke("change_post_process_base_url_setting", providerId="custom", baseUrl="http://llm.test/v1")
    # The tests' distribution gives up on a provider after five seconds of silence.
    silence = threading.Event()
    quenlix.callback(silence.set)
    quenlix.web.routes[CHAT] = quenlix.web.routes["http://llm.test/v1/models"] = lambda _: silence.wait() and b""
    with pytest.raises(CommandError, match=r"^Failed to fetch models \(kind: timeout, url: http://llm.test/v1/models\)$"):
        speaker.page.invoke("fetch_post_process_models", providerId="custom")

    speaker.dictate()
    editor.wait_for_text(TRANSCRIPT)
    [entry] = speaker.wait_for_history()
    assert (entry["transcription_text"], entry["post_processed_text"]) == (TRANSCRIPT, None)
    assert "HTTP request failed (kind: timeout, url: http://llm.test/v1/chat/completions)" in quenlix.log()


def test_a_provider_with_an_untrusted_certificate_is_refused(quenlix, tmp_path):
    certificate = tmp_path / "certificate.pem"
    subject = "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
    make_certificate = f"openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -noenc -keyout - {subject}"
    certificate.write_bytes(subprocess.run(make_certificate.split(), capture_output=True, check=True).stdout)
    with contextlib.closing(Web(certificate)) as impostor:
        page = quenlix.start()
        page.invoke("change_post_process_base_url_setting", providerId="custom", baseUrl=impostor.address)
        with pytest.raises(CommandError, match=r"kind: connect.*self-signed certificate"):
            page.invoke("fetch_post_process_models", providerId="custom")
        assert impostor.requests == []
