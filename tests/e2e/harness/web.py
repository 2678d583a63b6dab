import http.server
import threading
from urllib.parse import urlsplit


class Web:
    """Stands in for the whole web: the program is given this loopback server as its proxy.

    `routes` maps a URL to the bytes to answer with, or to a function that gets the request's body and returns them.
    """

    def __init__(self):
        self.routes = {}
        self.requests = []
        web = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def answer(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                url = urlsplit(self.path)._replace(query="").geturl()
                web.requests.append((url, body))
                if url not in web.routes:
                    return self.send_error(404)
                content = web.routes[url](body) if callable(web.routes[url]) else web.routes[url]
                self.send_response(200)
                self.send_header("Content-Length", str(len(content)))
                self.end_headers()
                self.wfile.write(content)

            do_GET = do_POST = answer

            def log_message(self, *_):
                pass

        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.address = f"http://127.0.0.1:{self._server.server_port}"
        threading.Thread(target=self._server.serve_forever, args=(0.05,), daemon=True).start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()
