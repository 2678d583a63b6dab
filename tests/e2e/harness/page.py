import contextlib
import http.client
import json

from .waiting import PATIENCE, wait_for

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class DriverError(Exception):
    pass


class CommandError(Exception):
    """The back end has rejected a call; the argument is its text."""


class Page:
    """The main window's page, driven through WebDriver."""

    def __init__(self, driver_port):
        self._port = driver_port
        self._session = ""
        self._session = "/" + wait_for(self._new_session, "a WebDriver session")["sessionId"]
        self._request("POST", "/timeouts", {"script": PATIENCE * 1000})
        wait_for(lambda: self.script("return !!window.__QUENLIX__ && document.readyState === 'complete'"), "the page")

    def _new_session(self):
        try:
            return self._request("POST", "", {"capabilities": {}})
        except (OSError, DriverError):
            return None

    def _request(self, method, path, body=None):
        connection = http.client.HTTPConnection("127.0.0.1", self._port, timeout=2 * PATIENCE)
        connection.request(method, f"/session{self._session}{path}", None if body is None else json.dumps(body))
        response = connection.getresponse()
        value = json.load(response)["value"]
        connection.close()
        if response.status != 200:
            raise DriverError(value)
        return value

    def script(self, source, *arguments):
        """Runs the body of a function in the page; a returned promise is awaited."""
        return self._request("POST", "/execute/sync", {"script": source, "args": arguments})

    @contextlib.contextmanager
    def in_overlay(self):
        """Runs the scripts of the block in the overlay window's page."""
        main = self._request("GET", "/window")
        (overlay,) = [handle for handle in self._request("GET", "/window/handles") if handle != main]
        self._request("POST", "/window", {"handle": overlay})
        try:
            yield self
        finally:
            self._request("POST", "/window", {"handle": main})

    def invoke(self, command, **arguments):
        answer = self.script(
            "return window.__QUENLIX__.invoke(...arguments).then(data => ({data}), rejection => ({rejection}))",
            command,
            arguments,
        )
        if "rejection" in answer:
            raise CommandError(answer["rejection"])
        return answer.get("data")

    def listen(self, event):
        """Returns a function that gives the payloads received from now on."""
        self.script(
            """const [event] = arguments, received = (window.received ??= {})[event] = [];
            const handler = window.__QUENLIX__.registerCallback(({payload}) => received.push(payload));
            return window.__QUENLIX__.invoke("plugin:event|listen", {event, handler});""",
            event,
        )
        return lambda: self.script("return window.received[arguments[0]]", event)

    def text(self):
        return self.script("return document.body.innerText")

    def wait_for_text(self, text):
        wait_for(lambda: text in self.text(), f"the text {text!r}")

    def find(self, xpath):
        """Waits for an element, and returns its path below the session."""
        found = wait_for(lambda: self._request("POST", "/elements", {"using": "xpath", "value": xpath}), xpath)
        return f"/element/{found[0][ELEMENT]}"

    def click(self, name):
        """Clicks the enabled control that has this text or accessible name, once nothing lies over it: a toast can
        pass over a control in the small window of the tests, and a person waits for it to go."""
        control = "(self::button or self::a or self::input or self::textarea or @role) and not(@disabled)"
        element = self.find(f'//*[{control} and (normalize-space()="{name}" or @aria-label="{name}" or @title="{name}")]')
        wait_for(lambda: self._click(element), f"nothing over {name!r}")

    def _click(self, element):
        try:
            self._request("POST", f"{element}/click", {})
        except DriverError as error:
            if error.args[0].get("error") != "element click intercepted":
                raise
            return False
        return True

    def type(self, xpath, text):
        self._request("POST", f"{self.find(xpath)}/value", {"text": text})
