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
  /page           answers a small HTML page
  /private        answers a small HTML page to the user "uzytkownik" with the password
                  "TajneHaslo123" (basic authorization), 401 to anyone else
  /no-content     answers 204 without a body
  /empty          answers 200 with an empty body
  /to-page        redirects to /page
  /big            300000 bytes (byte i is i % 251), sent in pieces
  /requests       how many requests for other addresses came so far, as text
  /record...      answers 200 and writes down the request's path as it came, query and all;
                  /record/links.html is a UTF-8 page of links (RECORD_LINKS) below /record/
  /recorded       the paths written down so far, one a line
  /mixed/...      a small site whose start page index.html links a good page, a page that
                  answers 404, a picture that answers 500, a file that stalls and one more file
  /endless        answers 200 and sends a body without end, as fast as it is taken
  /endless-site/  index.html links forever.txt (a body without end) and after.txt (a small file)
  /hostile/...    a page of links that climb out of any folder, for every address under it;
                  /hostile/redirect-dotdot and /hostile/redirect-dot redirect to addresses
                  ending in "/.." and "/."; any other address holding "escape" answers too
Standard library only.
"""
import base64
import http.server
import re
import sys
import threading
import time

BIG = bytes(i % 251 for i in range(300000))

MIXED_START = (b'<html><head><title>mixed</title></head><body>'
               b'<a href="good.html">good</a> <a href="gone.html">gone</a> <img src="fail.gif">'
               b' <a href="slow.txt">slow</a> <a href="after.txt">after</a></body></html>')
MIXED_GOOD = b'<html><head><title>good</title></head><body>good</body></html>'

# The links of /record/links.html, as the page writes them, each relative to /record/.
RECORD_LINKS = ["a%41.html", "x'y{z}|^`.html", "\u017c\u00f3\u0142w.html", "a b.html", "100%.html", "%C5%BCaba.html",
                "p?x='a b'{|}%41"]


def record_page():
    return ('<html><head><meta charset="utf-8"><title>links</title></head><body>'
            + "".join('<a href="%s">x</a> ' % link for link in RECORD_LINKS) + "</body></html>").encode("utf-8")


REQUESTS = [0]
REQUESTS_LOCK = threading.Lock()
RECORDED = []


def hostile_page(host):
    base = ("http://%s/hostile/dir/" % host).encode()
    links = [b"../x", b"..\\x", b"sub/../../x", base + b"../../escape1.html", base + b"..\\..\\escape2.txt",
             base + b"sub/../../../escape3.txt", b"/lead.txt", b"inside.txt", b"/../escape4.txt"]
    return (b"<html><head><title>hostile</title></head><body>"
            + b"".join(b'<a href="%s">x</a> ' % link for link in links) + b"</body></html>")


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
        if path == "/requests":
            with REQUESTS_LOCK:
                count = REQUESTS[0]
            self.answer(200, b"%d" % count, [("Content-Type", "text/plain")])
            return
        if path == "/recorded":
            with REQUESTS_LOCK:
                recorded = "".join(line + "\n" for line in RECORDED)
            self.answer(200, recorded.encode("latin-1"), [("Content-Type", "text/plain")])
            return
        with REQUESTS_LOCK:
            REQUESTS[0] += 1
            if path.startswith("/record"):
                RECORDED.append(path)
        if path == "/record/links.html":
            self.answer(200, record_page(), [("Content-Type", "text/html")])
            return
        if path.startswith("/record"):
            self.answer(200, b"recorded", [("Content-Type", "text/plain")])
            return
        if self.mixed(path) or self.hostile(path) or self.endless(path):
            return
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
        if path == "/private":
            if self.headers.get("Authorization") == "Basic " + base64.b64encode(b"uzytkownik:TajneHaslo123").decode():
                self.answer(200, b"<html><body>private page</body></html>", [("Content-Type", "text/html")])
            else:
                self.answer(401, b"<html><body>who?</body></html>", [("WWW-Authenticate", 'Basic realm="x"')])
            return
        if path in ("/page", "/no-content", "/empty", "/to-page"):
            # Answers that are no error: a page, a 204, an empty 200, a redirect to the page.
            if path == "/page":
                self.answer(200, b"<html><body>a page</body></html>", [("Content-Type", "text/html")])
            elif path == "/no-content":
                self.send_response(204)
                self.end_headers()
            elif path == "/empty":
                self.answer(200)
            else:
                self.redirect("/page")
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

    def mixed(self, path):
        html = [("Content-Type", "text/html")]
        routes = {
            "/mixed/index.html": lambda: self.answer(200, MIXED_START, html),
            "/mixed/good.html": lambda: self.answer(200, MIXED_GOOD, html),
            "/mixed/gone.html": lambda: self.answer(404, b"<html><body>not here</body></html>", html),
            "/mixed/fail.gif": lambda: self.answer(500, b"<html><body>server error</body></html>", html),
            "/mixed/slow.txt": self.stall,
            "/mixed/after.txt": lambda: self.answer(200, b"after", [("Content-Type", "text/plain")]),
        }
        route = routes.get(path)
        if route is None:
            return False
        route()
        return True

    def send_without_end(self, content_type):
        """A 200 answer whose body never ends; it stops when the client has gone."""
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.end_headers()
        block = b"<p>" + b"x" * 65530 + b"</p>\n"
        try:
            while True:
                self.wfile.write(block)
        except OSError:
            self.close_connection = True

    def endless(self, path):
        if path == "/endless":
            self.send_without_end("text/html")
        elif path == "/endless-site/index.html":
            self.answer(200, b'<html><body><a href="forever.txt">forever</a> <a href="after.txt">after</a>'
                             b'</body></html>', [("Content-Type", "text/html")])
        elif path == "/endless-site/forever.txt":
            self.send_without_end("text/plain")
        elif path == "/endless-site/after.txt":
            self.answer(200, b"after", [("Content-Type", "text/plain")])
        else:
            return False
        return True

    def hostile(self, path):
        if path == "/hostile/redirect-dotdot":
            self.redirect("/hostile/dir/..")
        elif path == "/hostile/redirect-dot":
            self.redirect("/hostile/dir/.")
        elif path.startswith("/hostile/"):
            self.answer(200, hostile_page(self.headers.get("Host", "")), [("Content-Type", "text/html")])
        elif "escape" in path:
            self.answer(200, b"escaped", [("Content-Type", "text/plain")])
        else:
            return False
        return True


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
