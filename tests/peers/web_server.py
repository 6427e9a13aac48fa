"""Serves a folder over HTTP on a free loopback port, which it prints. Argument: FOLDER.

"/redirect/NAME" answers 302 with an absolute Location that names "/NAME" on this server."""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        prefix = "/redirect/"
        if not self.path.startswith(prefix):
            return super().do_GET()
        host, port = self.server.server_address
        self.send_response(302)
        self.send_header("Location", f"http://{host}:{port}/{self.path[len(prefix):]}")
        self.end_headers()

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1])
)
print(server.server_address[1])
server.serve_forever()
