"""Files served whole or in part, as the HTTP Range header asks (players seek
in a movie by asking for the bytes from a position on)."""

import os
import re

from .server import Response

_RANGE = re.compile(r"bytes=(\d*)-(\d*)")


def requested_range(header, size):
    """(first, end) byte positions (end exclusive) that `header` asks for,
    None for the whole file, or "unsatisfiable"."""
    if not header:
        return None
    match = _RANGE.fullmatch(header.strip())
    if match is None or match.group(1) == match.group(2) == "":
        return None  # not a single byte range: answer with the whole file
    first_text, last_text = match.groups()
    if first_text == "":
        first, end = max(0, size - int(last_text)), size
    else:
        first = int(first_text)
        end = size if last_text == "" else min(size, int(last_text) + 1)
    if first >= size or end <= first:
        return "unsatisfiable"
    return first, end


def file_response(path, content_type, range_header):
    size = os.path.getsize(path)
    chosen = requested_range(range_header, size)
    headers = [("Accept-Ranges", "bytes")]
    if chosen is None:
        return Response(200, content_type, headers=headers, path=path, length=size)
    if chosen == "unsatisfiable":
        return Response(416, "text/plain", b"", headers + [("Content-Range", f"bytes */{size}")])
    first, end = chosen
    headers.append(("Content-Range", f"bytes {first}-{end - 1}/{size}"))
    return Response(206, content_type, headers=headers, path=path, length=end - first,
                    offset=first)
