#!/usr/bin/python3
"""Python's file server on 127.0.0.1 serving the folder given as the first argument, on a free
port that it prints first ("port N"). It writes down the path of every request as it came, escapes
and all, and answers "/requests" with those paths, one a line. Every further argument
"PATH=LOCATION" makes a request for PATH answer 302 with that Location. Standard library only.
"""
import functools
import http.server
import sys

REQUESTS = []
REDIRECTS = dict(argument.split("=", 1) for argument in sys.argv[2:])


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path in REDIRECTS:
            REQUESTS.append(self.path)
            self.send_response(302)
            self.send_header("Location", REDIRECTS[self.path])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.path != "/requests":
            REQUESTS.append(self.path)
            return super().do_GET()
        body = "".join(path + "\n" for path in REQUESTS).encode("latin-1")
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Handler, directory=sys.argv[1]))
    server.daemon_threads = True
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
