import http.server
import ssl
import threading
from urllib.parse import urlsplit


def select_range(content, header):
    """The status, headers and bytes that answer a request with this Range header."""
    if not header:
        return 200, {}, content
    first, last = header.removeprefix("bytes=").split("-")
    part = content[int(first) : int(last or len(content)) + 1]
    place = f"{first}-{int(first) + len(part) - 1}" if part else "*"
    return 206 if part else 416, {"Content-Range": f"bytes {place}/{len(content)}"}, part


class Web:
    """Stands in for the whole web: the program is given this loopback server as its proxy.

    `routes` maps a URL to the bytes to answer with, or to a function that gets the request's body and returns them.
    Ranges are honoured, and every answer carries `headers`.
    While `stall_after` is set, an answer falls silent after that many bytes.
    With a `certificate`, a PEM file that also holds the key, the server speaks HTTPS.
    """

    def __init__(self, certificate=None):
        self.routes = {}
        self.requests = []
        self.headers = {}
        self.stall_after = None
        web = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def answer(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                url = urlsplit(self.path)._replace(query="").geturl()
                web.requests.append((url, body))
                if url not in web.routes:
                    return self.send_error(404)
                content = web.routes[url](body) if callable(web.routes[url]) else web.routes[url]
                status, headers, content = select_range(content, self.headers.get("Range"))
                self.send_response(status)
                for name, value in (web.headers | headers | {"Content-Length": len(content)}).items():
                    self.send_header(name, value)
                self.end_headers()
                limit = web.stall_after
                self.wfile.write(content[:limit])
                if limit is not None and limit < len(content):
                    self.rfile.read()

            do_GET = do_POST = answer

            def log_message(self, *_):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        if certificate:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate)
            self._server.socket = context.wrap_socket(self._server.socket, server_side=True)
        self.address = f"{'https' if certificate else 'http'}://127.0.0.1:{self._server.server_port}"
        threading.Thread(target=self._server.serve_forever, args=(0.05,), daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()
