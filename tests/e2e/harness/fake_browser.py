"""The test's end of the fake WebView2 in tests/support/webview2. No page runs in it: the test plays the pages."""

import base64
import collections
import contextlib
import functools
import itertools
import json
import queue
import re
import socket
import threading

from .page import CommandError
from .waiting import PATIENCE, wait_for

DELIVERY = re.compile(r"window\.__QUENLIX__\?\.deliver\((\d+),(.*)\)", re.DOTALL)


class FakeBrowser:
    """Serves one run of the program."""

    def __init__(self, server):
        self.data_folder = None
        self.pages = {}
        self._replies = queue.Queue()
        self._connection, _ = server.accept()
        self._connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, True)
        threading.Thread(target=self._receive, daemon=True).start()

    def _receive(self):
        with contextlib.suppress(OSError), self._connection:
            for message in map(json.loads, self._connection.makefile("rb")):
                if "reply" in message:
                    self._replies.put(message["reply"])
                elif "url" in message:
                    self.pages[message["view"]] = FakePage(self, **message)
                elif "script" in message:
                    self.pages[message["view"]].run(message["script"])
                else:
                    self.data_folder = message["data_folder"]
        self._replies.put(None)

    def request(self, **request):
        """The answer is None when the program has ended."""
        self._connection.sendall(json.dumps(request).encode() + b"\n")
        return self._replies.get(timeout=PATIENCE)

    def page(self, title):
        return wait_for(lambda: self.pages.get(title), f"the page of {title!r}")

    def send_window_message(self, window_class, message, wparam=0, lparam=0):
        return self.request(window_class=window_class, message=message, wparam=wparam, lparam=lparam)


class FakePage:
    """Speaks to the program as the bridge script would."""

    def __init__(self, browser, view, url, initial_script):
        self.url = url
        self.initial_script = initial_script
        self._request = functools.partial(browser.request, view=view)
        self._ids = itertools.count(1)
        self._delivered = collections.defaultdict(list)

    def run(self, script):
        callback, message = DELIVERY.fullmatch(script).groups()
        self._delivered[int(callback)].append(json.loads(message))

    def call(self, command, source=None, **arguments):
        """Returns at once, with a list that will receive the answer."""
        callback = next(self._ids)
        answers = self._delivered[callback]
        message = json.dumps({"callback": callback, "command": command, "args": arguments}, ensure_ascii=False)
        self._request(action="post", url=source or self.url, message=message)
        return answers

    def invoke(self, command, **arguments):
        answers = self.call(command, **arguments)
        [answer] = wait_for(lambda: answers, f"the answer to {command}")
        if "error" in answer:
            raise CommandError(answer["error"])
        return answer["value"]

    def listen(self, event):
        """Returns a function that gives the payloads received from now on."""
        handler = next(self._ids)
        events = self._delivered[handler]
        self.invoke("plugin:event|listen", event=event, handler=handler)
        return lambda: [message["payload"] for message in events]

    def fetch(self, url, byte_range=""):
        """The status, headers and bytes, or None when the request would go to the network."""
        response = self._request(action="fetch", url=url, range=byte_range)
        if response is None:
            return None
        headers = dict(line.split(": ", 1) for line in response["headers"].split("\r\n"))
        return response["status"], headers, base64.b64decode(response["body"])

    def may_navigate_to(self, url):
        return self._request(action="navigate", url=url)

    def may_open_window(self, url):
        return self._request(action="open_window", url=url)

    def window(self):
        """The state of the window and what the program has set on its view: "visible", "bounds", "view_visible", ..."""
        return self._request(action="describe")
