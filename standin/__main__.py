"""python3 -m standin [--host 127.0.0.1] [--port N] [--app-config FILE] [--data-dir DIR]"""

import argparse
import errno
import signal
import sys
import threading

from . import appconfig
from .datafolder import DataFolder
from .server import LOOPBACK, Server, StandIn


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m standin",
                                     description="The Vandry stand-in web service.")
    parser.add_argument("--host", default=LOOPBACK, help=f"only {LOOPBACK} is accepted")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port (the default)")
    parser.add_argument("--app-config", metavar="FILE",
                        help="write the application's configuration, pointing at this server")
    parser.add_argument("--data-dir", metavar="DIR",
                        help="keep the port and the subscribers' state here from one run to the "
                             "next; the port of the last run is taken again while it is free, "
                             "else a free one")
    args = parser.parse_args(argv)
    if args.host != LOOPBACK:
        parser.error(f"refusing to listen on {args.host}: the stand-in binds {LOOPBACK} only")

    data = DataFolder(args.data_dir) if args.data_dir else None
    standin = StandIn(data=data)
    port = (data.port() if data else None) or args.port
    try:
        server = Server(standin, port)
    except OSError as error:
        if not data or port == 0 or error.errno != errno.EADDRINUSE:
            raise
        server = Server(standin, 0)
    if data:
        data.remember_port(server.server_address[1])
    if args.app_config:
        appconfig.write(args.app_config, standin.origin)

    def stop(signum, frame):
        # shutdown() waits for serve_forever() to return, so it cannot run on this thread.
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(f"listening on {standin.origin}", flush=True)
    try:
        server.serve_forever()
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
