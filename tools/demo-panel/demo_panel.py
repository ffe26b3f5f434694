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
import ssl
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from demopanel.api import PlayerApi  # noqa: E402
from demopanel.catalogue import Catalogue  # noqa: E402
from demopanel.details import Details  # noqa: E402
from demopanel.epg import JsonGuide  # noqa: E402
from demopanel.media import Media  # noqa: E402
from demopanel.mediafiles import MediaFiles  # noqa: E402
from demopanel.requestlog import RequestLog  # noqa: E402
from demopanel.server import Panel, make_server, serve_until  # noqa: E402
from demopanel.xmltv import XmlTv  # noqa: E402

CACHE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), ".media-cache")


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8787, help="0 picks a free port")
    parser.add_argument("--size", choices=["small", "large"], default="small")
    parser.add_argument("--port-file", help="write the port here once listening")
    parser.add_argument("--xmltv-size", choices=["small", "large", "huge"], default="small",
                        help="large: a guide of 2,000 channels, over 100 MB; "
                             "huge: 4,200 channels with descriptions, over 500 MB")
    parser.add_argument("--cache-dir", default=CACHE_DIR,
                        help="where the XMLTV documents and the media files are kept")
    parser.add_argument("--tls-dir",
                        help="also serve https on a free port, with a self-signed certificate "
                             "for 127.0.0.1 made here (cert.pem); its redirects lead to plain http")
    return parser.parse_args(argv)


def start_tls_server(args, panel, plain_port, stop):
    """The same panel on https, on a free port; returns the port."""
    cert = os.path.join(args.tls_dir, "cert.pem")
    key = os.path.join(args.tls_dir, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server, handler = make_server(args.host, 0)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    handler.panel = panel
    handler.redirect_base = f"http://{args.host}:{plain_port}"
    threading.Thread(target=serve_until, args=(server, stop), daemon=True).start()
    return server.server_address[1]


def build_panel(args, host, port):
    base_url = f"http://{host}:{port}"
    catalogue = Catalogue(args.size, base_url)
    actions = {**JsonGuide(catalogue).actions(), **Details(catalogue).actions()}
    api = PlayerApi(catalogue, host, port, actions)
    xmltv = XmlTv(catalogue, args.xmltv_size, args.cache_dir)
    media = Media(catalogue, MediaFiles(args.cache_dir))
    return Panel(api, RequestLog(), xmltv=xmltv, media=media.answer)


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

    tls_port = start_tls_server(args, handler.panel, port, stop) if args.tls_dir else None
    if args.port_file:
        temporary = args.port_file + ".tmp"
        with open(temporary, "w") as out:
            out.write(f"{port}\n" + (f"{tls_port}\n" if tls_port else ""))
        os.replace(temporary, args.port_file)
    print(f"demo-panel listening on http://{args.host}:{port}", flush=True)
    if args.size == "large":
        # Build the big list replies while the first requests are on their way.
        threading.Thread(target=handler.panel.api.catalogue.warm, daemon=True).start()
    serve_until(server, stop)


if __name__ == "__main__":
    main()
