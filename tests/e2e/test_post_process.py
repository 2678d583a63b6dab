import pytest

from harness.page import CommandError


def test_the_page_lists_the_models_of_a_provider(quenlix):
    page = quenlix.start()
    page.invoke("change_post_process_base_url_setting", providerId="custom", baseUrl="http://llm.test/v1/")
    with pytest.raises(CommandError, match=r"Model list request failed \(404 Not Found\)"):
        page.invoke("fetch_post_process_models", providerId="custom")

    quenlix.web.routes["http://llm.test/v1/models"] = b'{"data": [{"id": "small"}, {"name": "large"}]}'
    assert page.invoke("fetch_post_process_models", providerId="custom") == ["small", "large"]
