"""Fault injection chosen per request by a path prefix.

A request whose path starts with "/fault/<spec>/" is served as the rest of
the path, with the faults of <spec> applied.  <spec> is a comma-separated
list of key=value pairs (see the README for the list).
"""

import json
from urllib.parse import unquote

PREFIX = "/fault/"

_KEYS = {"action", "delay", "stall", "status", "ratelimit", "body", "truncate", "redirect", "reset", "drip",
         "pad", "nolength", "bulk", "extension"}
MEDIA_ACTION = "media"
BODY_KINDS = {"invalid-json", "html", "latin1", "latin1-nocharset", "latin1-textplain",
              "utf8-bom", "charset-utf8", "xml-nocharset"}


class FaultError(ValueError):
    pass


class FaultSpec:
    def __init__(self, text):
        self.text = text
        self.action = None
        self.delay = 0.0
        self.stall = 0.0
        self.status = None
        self.ratelimit = False
        self.body = None
        self.truncate = False
        self.redirect = 0
        self.reset = False
        self.drip = 0.0
        self.pad = 0
        self.nolength = False
        self.bulk = 0
        self.extension = None
        for item in filter(None, text.split(",")):
            key, _, value = item.partition("=")
            if key not in _KEYS:
                raise FaultError(f"unknown fault {key!r}")
            try:
                self._set(key, value)
            except ValueError as error:
                raise FaultError(f"bad value for fault {key!r}: {value!r}") from error

    def _set(self, key, value):
        if key == "action":
            self.action = value
        elif key in ("delay", "stall", "drip"):
            setattr(self, key, max(0.0, float(value)))
        elif key == "status":
            self.status = int(value)
            if not 100 <= self.status <= 599:
                raise ValueError(value)
        elif key == "ratelimit":
            self.ratelimit = value not in ("", "0")
        elif key in ("truncate", "nolength", "reset"):
            setattr(self, key, value not in ("", "0"))
        elif key == "pad":
            self.pad = max(0, int(value)) << 20
        elif key == "bulk":
            self.bulk = int(value)
            if not 1 <= self.bulk <= 8192:
                raise ValueError(value)
        elif key == "extension":
            self.extension = value
        elif key == "redirect":
            self.redirect = max(0, int(value))
        elif key == "body":
            if value not in BODY_KINDS:
                raise ValueError(value)
            self.body = value

    def applies_to(self, action, is_media=False):
        """Whether the faults hit a request of kind `action`. Several kinds
        may be named, joined with "+" ("get_short_epg+xmltv"); "media" names
        every media path at once."""
        if self.action is None:
            return True
        named = self.action.split("+")
        return action in named or (is_media and MEDIA_ACTION in named)

    def after_one_redirect(self):
        """The fault text for the next hop of a redirect chain, "" when no
        fault is left."""
        items = []
        for item in filter(None, self.text.split(",")):
            key, _, value = item.partition("=")
            if key == "redirect":
                if int(value) - 1 <= 0:
                    continue
                item = f"redirect={int(value) - 1}"
            items.append(item)
        # A chain's own delay is spent once, on its first hop.
        return ",".join(i for i in items if not i.startswith("delay="))


def split_fault_prefix(path):
    """(fault text or None, the path the request is served as)."""
    if not path.startswith(PREFIX):
        return None, path
    spec, slash, rest = path[len(PREFIX):].partition("/")
    return unquote(spec), slash + rest if slash else "/"


_INVALID_JSON = ("Warning: mysqli_connect(): (HY000/2002): Connection refused in "
                 "/home/xtreamcodes/iptv_xtream_codes/wwwdir/includes/lib.php on line 42. ")


def invalid_json_body():
    """Exactly 500 characters that are not JSON."""
    return (_INVALID_JSON * 8)[:500].encode("ascii")


HTML_BODY = (b"<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
             b"<body><center><h1>502 Bad Gateway</h1></center><hr><center>nginx</center>"
             b"</body></html>")


def transform_body(kind, body, content_type):
    """(body, content type) of a reply whose body is replaced as `kind` says."""
    if kind == "invalid-json":
        return invalid_json_body(), "application/json"
    if kind == "html":
        return HTML_BODY, "text/html; charset=utf-8"
    media_type = content_type.split(";")[0].strip()
    if kind == "utf8-bom":
        return b"\xef\xbb\xbf" + body, content_type
    if kind == "charset-utf8":
        return body, f"{media_type}; charset=utf8"
    if kind == "xml-nocharset":
        return body, "text/xml"
    latin1 = body.decode("utf-8").encode("iso-8859-1", errors="replace")
    if kind == "latin1":
        return latin1, "application/json; charset=ISO-8859-1"
    if kind == "latin1-nocharset":
        return latin1, "application/json"
    return latin1, "text/plain"


def with_container_extension(body, extension):
    """A stream list reply whose records all name `extension` as their
    container (a hostile or broken panel)."""
    records = json.loads(body)
    for record in records:
        record["container_extension"] = extension
    return json.dumps(records).encode("utf-8")


_BULK_BLOCK = bytes(range(256)) * 4096  # 1 MiB


def bulk_writer(megabytes):
    """Writes `megabytes` MiB of filler without holding more than one MiB."""
    def write_all(write):
        for _ in range(megabytes):
            write(_BULK_BLOCK)
    return write_all
