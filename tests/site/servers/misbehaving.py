#!/usr/bin/python3
"""A loopback HTTP server that misbehaves on purpose, for the transfer tests.

It listens on 127.0.0.1 on a free port, prints "port N" on its first line and serves:
  /chain/N        redirects to /chain/N-1, and /chain/0 answers "chain end"
  /loop/N         redirects to /loop/N+1 without end
  /status/CODE    answers CODE with a small HTML body
  /broken         promises 1000 bytes, sends 10 and closes the connection
  /stall          reads the request and never answers
  /stall-body     sends the headers and part of the body, then nothing more
  /to-ftp         redirects to an ftp address
  /big            300000 bytes (byte i is i % 251), sent in pieces
Standard library only.
"""
import http.server
import re
import sys
import time

BIG = bytes(i % 251 for i in range(300000))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.answer(302, b"moved", [("Location", location)])

    def promise_more(self, part):
        """Promises 1000 bytes and sends only `part`."""
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(part)
        self.wfile.flush()

    def stall(self, seconds=60):
        # Ends early once the client has gone, so no thread outlives a test by long.
        self.connection.settimeout(0.2)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.connection.recv(1, 2) == b"":  # MSG_PEEK
                    return
            except OSError:
                continue

    def do_GET(self):
        path = self.path
        match = re.fullmatch(r"/chain/(\d+)", path)
        if match:
            n = int(match.group(1))
            if n == 0:
                self.answer(200, b"chain end", [("Content-Type", "text/plain")])
            else:
                self.redirect("/chain/%d" % (n - 1))
            return
        match = re.fullmatch(r"/loop/(\d+)", path)
        if match:
            self.redirect("/loop/%d" % (int(match.group(1)) + 1))
            return
        match = re.fullmatch(r"/status/(\d+)", path)
        if match:
            code = int(match.group(1))
            self.answer(code, b"<html><body>error page %d</body></html>" % code,
                        [("Content-Type", "text/html")])
            return
        if path == "/broken":
            self.promise_more(b"0123456789")
            self.close_connection = True
            return
        if path == "/stall":
            self.stall()
            return
        if path == "/stall-body":
            self.promise_more(b"first part")
            self.stall()
            return
        if path == "/to-ftp":
            self.redirect("ftp://127.0.0.1/file.txt")
            return
        if path == "/big":
            self.send_response(200)
            self.send_header("Content-Length", str(len(BIG)))
            self.end_headers()
            for start in range(0, len(BIG), 30000):
                self.wfile.write(BIG[start:start + 30000])
                self.wfile.flush()
                time.sleep(0.01)
            return
        self.answer(404, b"unknown")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
