def test_the_input_simulator_is_created_once(quenlix):
    page = quenlix.start("--debug")
    for _ in range(2):
        assert page.invoke("initialize_input_simulator") is None
    quenlix.wait_for_log("Input simulator already initialized")
    assert quenlix.log().count("Input simulator initialized") == 1
    quenlix.quit()
