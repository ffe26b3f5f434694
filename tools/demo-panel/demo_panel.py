#!/usr/bin/env python3
"""Bundled demo provider panel: an Xtream-style server on 127.0.0.1.

It is the provider the app runs against in demos and the fixture of the
integration tests: a deterministic catalogue, a programme guide, XMLTV, and
fault injection through a "/fault/<spec>/" path prefix.  Standard library
only.  See README.md beside this file.
"""

import argparse
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from demopanel.api import PlayerApi  # noqa: E402
from demopanel.catalogue import Catalogue  # noqa: E402
from demopanel.requestlog import RequestLog  # noqa: E402
from demopanel.server import Panel, make_server, serve_until  # noqa: E402


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8787, help="0 picks a free port")
    parser.add_argument("--size", choices=["small", "large"], default="small")
    parser.add_argument("--port-file", help="write the port here once listening")
    return parser.parse_args(argv)


def build_panel(args, host, port):
    base_url = f"http://{host}:{port}"
    catalogue = Catalogue(args.size, base_url)
    api = PlayerApi(catalogue, host, port)
    return Panel(api, RequestLog())


def main(argv=None):
    args = parse_args(argv)
    if args.host not in ("127.0.0.1", "localhost", "::1"):
        sys.exit("demo-panel only listens on the loopback interface")
    server, handler = make_server(args.host, args.port)
    port = server.server_address[1]
    handler.panel = build_panel(args, args.host, port)

    stop = threading.Event()
    for signum in (signal.SIGTERM, signal.SIGINT):
        signal.signal(signum, lambda *_: stop.set())

    if args.port_file:
        temporary = args.port_file + ".tmp"
        with open(temporary, "w") as out:
            out.write(f"{port}\n")
        os.replace(temporary, args.port_file)
    print(f"demo-panel listening on http://{args.host}:{port}", flush=True)
    serve_until(server, stop)


if __name__ == "__main__":
    main()
