"""An FTP server on 127.0.0.1 for the upload tests, on a free port that it prints first
("port N"). One user with a password and a home folder; every command it receives is written
to a log file, one line each: "<connection> <COMMAND> <argument>", and "<connection> CONNECT"
and "<connection> CLOSE" around them. The password is written as "***".

Misbehaviours, chosen by options:
  --refuse-login      every login is refused (530)
  --login-reply CODE  the first login's password is answered with CODE instead of being checked;
                      421 ("service not available") also closes the connection. Later logins
                      are checked as usual
  --login-replies N   with --login-reply: the first N logins are answered so, not only the
                      first; 0 for every login
  --busy              every connection is greeted with 421 ("too many users") and closed, as a
                      server that has no room for one more
  --readonly FOLDER   FOLDER (under the home) can be entered and listed, not written
  --drop-after N      the first upload breaks off after N bytes: data and control connection
                      are closed by the server
  --stall             an upload's data connection is accepted and never read
  --slow-mkd SECONDS  every MKD is answered after SECONDS (the server does nothing meanwhile)
"""

import argparse
import itertools
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--home", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--log", required=True)
parser.add_argument("--refuse-login", action="store_true")
parser.add_argument("--login-reply", type=int, default=0)
parser.add_argument("--login-replies", type=int, default=1)
parser.add_argument("--busy", action="store_true")
parser.add_argument("--readonly")
parser.add_argument("--drop-after", type=int, default=-1)
parser.add_argument("--stall", action="store_true")
parser.add_argument("--slow-mkd", type=float, default=0)
options = parser.parse_args()

log = open(options.log, "a", encoding="utf-8")
numbers = itertools.count(1)


def note(connection, text):
    log.write("%d %s\n" % (connection, text))
    log.flush()


class TestDTP(DTPHandler):
    dropped = False

    def enable_receiving(self, type, cmd):
        super().enable_receiving(type, cmd)
        if options.stall:
            self.modify_ioloop_events(0)

    def handle_read(self):
        super().handle_read()
        if (options.drop_after >= 0 and not TestDTP.dropped
                and self.tot_bytes_received >= options.drop_after):
            TestDTP.dropped = True
            note(self.cmd_channel.number, "DROPPED")
            self.cmd_channel.close()

    handle_read_event = handle_read


class TestHandler(FTPHandler):
    dtp_handler = TestDTP
    banner = "test server ready"
    # A refused login is answered at once, not after the usual pause against guessing.
    auth_failed_timeout = 0.1

    def on_connect(self):
        self.number = next(numbers)
        note(self.number, "CONNECT")
        if options.busy:
            # Said instead of the greeting, which handle() leaves out once the connection closes.
            note(self.number, "BUSY")
            self.respond("421 Too many users, try again later.")
            self.close_when_done()

    def on_disconnect(self):
        note(self.number, "CLOSE")

    logins_replied = 0

    def ftp_PASS(self, line):
        if options.login_reply and (options.login_replies == 0
                                    or TestHandler.logins_replied < options.login_replies):
            TestHandler.logins_replied += 1
            note(self.number, "LOGIN-REPLY %d" % options.login_reply)
            if options.login_reply == 421:
                self.respond("421 Service not available, closing control connection.")
                self.close_when_done()
            else:
                self.respond("%d Login not possible now." % options.login_reply)
            return
        super().ftp_PASS(line)

    def pre_process_command(self, line, cmd, arg):
        if cmd == "PASS":
            arg = "***"
        note(self.number, cmd + (" " + arg if arg else ""))
        if cmd == "MKD" and options.slow_mkd > 0:
            time.sleep(options.slow_mkd)
        super().pre_process_command(line, cmd, arg if cmd != "PASS" else line[5:])


authorizer = DummyAuthorizer()
password = options.password + ("-not" if options.refuse_login else "")
authorizer.add_user(options.user, password, options.home, perm="elradfmwMT")
if options.readonly:
    folder = os.path.join(options.home, options.readonly)
    os.makedirs(folder, exist_ok=True)
    authorizer.override_perm(options.user, folder, perm="elr", recursive=True)
TestHandler.authorizer = authorizer

server = FTPServer(("127.0.0.1", 0), TestHandler)
print("port %d" % server.socket.getsockname()[1], flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    sys.exit(0)
