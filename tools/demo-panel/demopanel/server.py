"""The HTTP side: routing, credentials, fault application, request log."""

import os
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, quote, unquote

from . import faults
from .api import WRONG_LOGIN, credentials_ok
from .icons import icon_png
from .mediafiles import MediaError

JSON = "application/json"
MEDIA_KINDS = ("live", "movie", "series", "timeshift", "flussonic")


class Response:
    """One reply: status, headers and either a body, a part of a file, or a
    writer that produces a body of unknown length."""

    def __init__(self, status, content_type, body=b"", headers=None, path=None, length=None,
                 offset=0, writer=None):
        self.status = status
        self.content_type = content_type
        self.body = body
        self.headers = list(headers or [])
        self.path = path  # a file whose bytes are the body (large documents)
        self.offset = offset  # where in `path` the body starts
        # None when a writer produces a body of unknown length.
        self.length = length if path is not None or writer is not None else len(body)
        # writer(write) sends the body through write(bytes) until it returns
        # or the client leaves; the connection closes after it.
        self.writer = writer

    @classmethod
    def streamed(cls, content_type, writer):
        return cls(200, content_type, writer=writer)

    @classmethod
    def redirect(cls, location):
        return cls(302, "text/plain", b"Found", [("Location", location)])


def _without_length(response):
    """The same body sent without Content-Length, ended by closing the connection."""
    if response.path is None:
        body = response.body
        return Response.streamed(response.content_type, lambda write: write(body))
    path, offset, length = response.path, response.offset, response.length

    def copy(write):
        with open(path, "rb") as source:
            source.seek(offset)
            left = length
            while left > 0:
                chunk = source.read(min(left, 1 << 20))
                if not chunk:
                    break
                write(chunk)
                left -= len(chunk)
    return Response.streamed(response.content_type, copy)


def text_response(status, text):
    return Response(status, "text/plain; charset=utf-8", text.encode("utf-8"))


class Request:
    def __init__(self, handler, path, raw_query):
        self.method = handler.command
        self.path = path
        self.raw_query = raw_query
        self.query = {k: v[0] for k, v in parse_qs(raw_query, keep_blank_values=True).items()}
        self.headers = handler.headers
        self.segments = [unquote(s) for s in path.split("/")[1:]]

    def credentials_ok(self):
        return credentials_ok(self.query.get("username"), self.query.get("password"))

    def media_credentials_ok(self):
        return len(self.segments) >= 3 and credentials_ok(self.segments[1], self.segments[2])

    @property
    def kind(self):
        """The fault `action` name this request answers to."""
        if self.path == "/player_api.php":
            return self.query.get("action") or "get_account_info"
        if self.path == "/xmltv.php":
            return "xmltv"
        return self.segments[0] if self.segments else ""


class Panel:
    """Routes requests to the parts of the panel.

    Routes are looked up by exact path, then by first path segment; media
    kinds ("/live/...", "/movie/..." ...) go to `media`, a function that
    answers an authenticated media request (or None for "not found").
    """

    def __init__(self, api, log, xmltv=None, media=None):
        self.api = api
        self.log = log
        self.xmltv = xmltv
        self.media = media
        self.exact_routes = {
            "/player_api.php": self._player_api,
            "/xmltv.php": self._xmltv,
        }
        self.prefix_routes = {"icons": self._icon}
        for kind in MEDIA_KINDS:
            self.prefix_routes[kind] = self._media

    def route(self, request):
        handler = self.exact_routes.get(request.path)
        if handler is None and request.segments:
            handler = self.prefix_routes.get(request.segments[0])
        if handler is None:
            return text_response(404, "not found")
        return handler(request)

    def _player_api(self, request):
        if not request.credentials_ok():
            return Response(200, JSON, WRONG_LOGIN)
        action = request.query.get("action", "")
        return Response(200, JSON, self.api.answer(action, request.query))

    def _xmltv(self, request):
        if not request.credentials_ok():
            return text_response(401, "unauthorized")
        if self.xmltv is None:
            return text_response(404, "no guide")
        path = self.xmltv.path()
        return Response(200, "text/xml; charset=utf-8", path=path,
                        length=os.path.getsize(path))

    def _icon(self, request):
        if len(request.segments) != 3 or not request.segments[2].endswith(".png"):
            return text_response(404, "not found")
        ident = request.segments[2][:-4]
        png = icon_png(request.segments[1], ident) if ident.isdigit() else None
        if png is None:
            return text_response(404, "not found")
        return Response(200, "image/png", png, [("Cache-Control", "max-age=86400")])

    def _media(self, request):
        if not request.media_credentials_ok():
            return text_response(401, "unauthorized")
        try:
            answer = self.media(request) if self.media else None
        except MediaError as error:
            print(f"media not available: {error}", file=sys.stderr, flush=True)
            return text_response(500, "media not available")
        return answer or text_response(404, "no media here")


def mask_credentials(target, raw_query):
    """The request target with the password path segment and query value masked."""
    spec, path = faults.split_fault_prefix(target)
    prefix = target[:len(target) - len(path)] if spec is not None else ""
    segments = path.split("/")
    if len(segments) > 3 and segments[1] in MEDIA_KINDS:
        segments[3] = "***"
    masked = prefix + "/".join(segments)
    if raw_query:
        parts = []
        for item in raw_query.split("&"):
            key, eq, _ = item.partition("=")
            parts.append(f"{key}=***" if key == "password" and eq else item)
        masked += "?" + "&".join(parts)
    return masked


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "DemoPanel/1.0"
    panel = None  # set on the subclass made by make_server
    # Where redirects point: None for this server's own address; the TLS
    # server sets the plain one, as panels behind https that answer on http do.
    redirect_base = None

    def log_message(self, fmt, *args):
        # The default log prints credentials from the query; media requests
        # are printed masked in do_GET instead.
        pass

    def do_GET(self):
        target, _, raw_query = self.path.partition("?")
        if target == "/_requests":
            clear = parse_qs(raw_query).get("clear", ["0"])[0] not in ("0", "")
            self._send(Response(200, JSON, self.panel.log.encoded(clear)))
            return
        spec_text, path = faults.split_fault_prefix(target)
        request = Request(self, path, raw_query)
        media = None
        if request.segments and request.segments[0] in MEDIA_KINDS:
            media = {"target": mask_credentials(target, raw_query),
                     "user_agent": self.headers.get("User-Agent", ""),
                     "referer": self.headers.get("Referer", "")}
            print(f"media {media['target']} user-agent={media['user_agent']!r} "
                  f"referer={media['referer']!r}", file=sys.stderr, flush=True)
        self.panel.log.add(self.command, target, raw_query, self.headers, media)
        try:
            spec = faults.FaultSpec(spec_text) if spec_text is not None else None
        except faults.FaultError as error:
            self._send(text_response(400, str(error)))
            return
        if spec is not None and not spec.applies_to(request.kind, request.kind in MEDIA_KINDS):
            spec = None
        self._send_with_faults(request, spec, target, raw_query)

    def _send_with_faults(self, request, spec, target, raw_query):
        if spec is None:
            self._send(self.panel.route(request))
            return
        if spec.delay:
            time.sleep(spec.delay)
        if spec.redirect:
            self._send(self._redirect(spec, request.path, raw_query))
            return
        if spec.ratelimit:
            self._send(Response(429, "text/plain", b"Too Many Requests",
                                [("Retry-After", "2")]))
            return
        if spec.status is not None:
            self._send(text_response(spec.status, f"error {spec.status}"))
            return
        response = self.panel.route(request)
        succeeded = 200 <= response.status < 300
        if spec.extension is not None and succeeded and request.kind == "get_vod_streams":
            response.body = faults.with_container_extension(response.body, spec.extension)
            response.length = len(response.body)
        if spec.bulk and succeeded:
            response = Response(200, response.content_type, writer=faults.bulk_writer(spec.bulk),
                                length=spec.bulk << 20)
        if spec.nolength and succeeded and response.writer is None:
            response = _without_length(response)
        if spec.body and succeeded and response.writer is None:
            if response.path is not None:
                with open(response.path, "rb") as source:
                    source.seek(response.offset)
                    response.body = source.read(response.length)
                response.path = None
            response.body, response.content_type = faults.transform_body(
                spec.body, response.body, response.content_type)
            response.length = len(response.body)
        if spec.reset or spec.drip or spec.pad:
            self._send_damaged(response, spec)
            return
        self._send(response, stall=spec.stall, truncate=spec.truncate)

    def _send_damaged(self, response, spec):
        """The reply with the body faults that need the connection itself:
        `pad` bytes of trailing blanks (still the same JSON), `drip` seconds
        between single bytes, or a reset after half of the body."""
        if response.path is not None:
            with open(response.path, "rb") as source:
                source.seek(response.offset)
                response.body = source.read(response.length)
        body = response.body
        self.send_response(response.status)
        self.send_header("Content-Type", response.content_type)
        for name, value in response.headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body) + spec.pad))
        self.send_header("Connection", "close")
        self.close_connection = True
        self.end_headers()
        try:
            if spec.reset:
                self.wfile.write(body[:len(body) // 2])
                self.wfile.flush()
                # Linger 0: closing sends a reset instead of an orderly end.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.connection.close()
                return
            if spec.drip:
                for index in range(len(body)):
                    self.wfile.write(body[index:index + 1])
                    self.wfile.flush()
                    time.sleep(spec.drip)
                return
            self.wfile.write(body)
            blanks = b" " * (1 << 20)
            left = spec.pad
            while left > 0:
                self.wfile.write(blanks[:min(left, len(blanks))])
                left -= len(blanks)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def _redirect(self, spec, path, raw_query):
        rest = spec.after_one_redirect()
        prefix = f"{faults.PREFIX}{quote(rest, safe='=,.')}" if rest else ""
        host = self.headers.get("Host") or "%s:%d" % self.server.server_address[:2]
        base = self.redirect_base or f"http://{host}"
        location = f"{base}{prefix}{path}" + (f"?{raw_query}" if raw_query else "")
        return Response.redirect(location)

    def _send(self, response, stall=0.0, truncate=False):
        self.send_response(response.status)
        self.send_header("Content-Type", response.content_type)
        for name, value in response.headers:
            self.send_header(name, value)
        if response.writer is not None:
            self._send_streamed(response)
            return
        length = response.length
        self.send_header("Content-Length", str(length * 2 + 100 if truncate else length))
        if truncate:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if self.command == "HEAD":
            return
        if truncate:
            self._write_range(response, 0, length // 2)
            self.wfile.flush()
            return
        if stall:
            half = length // 2
            self._write_range(response, 0, half)
            self.wfile.flush()
            time.sleep(stall)
            self._write_range(response, half, length)
            return
        self._write_range(response, 0, length)

    def _send_streamed(self, response):
        if response.length is not None:
            self.send_header("Content-Length", str(response.length))
        self.send_header("Connection", "close")
        self.close_connection = True
        self.end_headers()
        if self.command == "HEAD":
            return
        try:
            response.writer(self.wfile.write)
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def _write_range(self, response, start, end):
        try:
            if response.path is None:
                self.wfile.write(response.body[start:end])
                return
            with open(response.path, "rb") as source:
                source.seek(response.offset + start)
                left = end - start
                while left > 0:
                    chunk = source.read(min(left, 1 << 20))
                    if not chunk:
                        break
                    self.wfile.write(chunk)
                    left -= len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    do_HEAD = do_GET


class PanelServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64

    def handle_error(self, request, client_address):
        # Clients that hang up (time-out tests, aborted downloads) are normal.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def make_server(host, port):
    """A bound server whose handler is not yet given a panel."""
    handler = type("PanelHandler", (Handler,), {})
    server = PanelServer((host, port), handler)
    return server, handler


def serve_until(server, stop_event):
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2},
                              daemon=True)
    thread.start()
    stop_event.wait()
    server.shutdown()
    server.server_close()
    thread.join(timeout=5)
