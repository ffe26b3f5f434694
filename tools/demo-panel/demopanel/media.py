"""Answers the media paths: live channels (endless TS or sliding HLS),
catch-up recordings, movies and episodes, and the streams broken on purpose.

Paths (credentials already checked by the server):
  /live/U/P/ID.ts            endless MPEG-TS at real-time pace
  /live/U/P/ID.m3u8          sliding live HLS playlist
  /live/U/P/ID.ts?utc=S...   catch-up recording from S (also .m3u8)
  /timeshift/U/P/MIN/START/ID.ts|m3u8   catch-up recording from START
  /flussonic/U/P/ID/archive-S-DUR.ts, /flussonic/U/P/ID/index-S-DUR.m3u8
  /movie/U/P/ID.mp4|mkv, /series/U/P/ID.mp4|mkv
  .../seg-CLIP-N.ts          one HLS segment (next to any playlist)
"""

import re
import socket
import time

from . import archive, livestream
from .broken import BROKEN_LIVE, BROKEN_MOVIES, SILENT_SECONDS
from .details import episode_exists
from .faults import HTML_BODY
from .mediafiles import LIVE_CLIPS
from .ranges import file_response
from .server import Response

TS = "video/mp2t"
HLS = "application/vnd.apple.mpegurl"
CONTAINER_TYPES = {"mp4": "video/mp4", "mkv": "video/x-matroska"}

_SEGMENT = re.compile(r"seg-(\d+)-(\d+)\.ts")
_STREAM_FILE = re.compile(r"(\d+)\.(ts|m3u8|mp4|mkv)")
_FLUSSONIC = re.compile(r"(archive|index)-(\d+)-(\d+)\.(ts|m3u8)")


class Media:
    def __init__(self, catalogue, files, clock=time.time):
        self.catalogue = catalogue
        self.files = files
        self.clock = clock
        # Bound but never listening: connections to it are refused, and no
        # other program can take the port meanwhile.
        self._refusing = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._refusing.bind(("127.0.0.1", 0))
        self.refused_port = self._refusing.getsockname()[1]

    def answer(self, request):
        kind, rest = request.segments[0], request.segments[3:]
        if not rest:
            return None
        segment = _SEGMENT.fullmatch(rest[-1])
        if segment is not None:
            return self._segment(int(segment.group(1)), int(segment.group(2)))
        if kind == "live" and len(rest) == 1:
            return self._live(request, rest[0])
        if kind == "timeshift" and len(rest) == 3:
            return self._timeshift(request, rest)
        if kind == "flussonic" and len(rest) == 2:
            return self._flussonic(request, rest)
        if kind in ("movie", "series") and len(rest) == 1:
            return self._vod(request, kind, rest[0])
        return None

    # ----- live and catch-up ----------------------------------------------------

    def _live(self, request, name):
        match = _STREAM_FILE.fullmatch(name)
        if match is None or match.group(2) not in ("ts", "m3u8"):
            return None
        sid, extension = int(match.group(1)), match.group(2)
        channel = self.catalogue.live_by_id(sid)
        if channel is None:
            return None
        if sid in BROKEN_LIVE:
            return self._broken(request, BROKEN_LIVE[sid], HLS if extension == "m3u8" else TS)
        if "utc" in request.query:
            return self._recording(channel, archive.parse_seconds(request.query["utc"]),
                                   extension, request)
        clip = sid % LIVE_CLIPS
        loop = self.files.live_loop(clip)
        if extension == "m3u8":
            playlist = livestream.live_playlist(loop, _segment_uri(clip), self.clock())
            return Response(200, HLS, playlist)
        return Response.streamed(TS, lambda write: livestream.stream_ts_loop(loop, write))

    def _timeshift(self, request, rest):
        minutes, start_text, name = rest
        match = _STREAM_FILE.fullmatch(name)
        if not minutes.isdigit() or match is None or match.group(2) not in ("ts", "m3u8"):
            return None
        channel = self.catalogue.live_by_id(int(match.group(1)))
        start = archive.parse_timeshift_start(start_text)
        return self._recording(channel, start, match.group(2), request)

    def _flussonic(self, request, rest):
        match = _FLUSSONIC.fullmatch(rest[1])
        if not rest[0].isdigit() or match is None:
            return None
        channel = self.catalogue.live_by_id(int(rest[0]))
        return self._recording(channel, int(match.group(2)), match.group(4), request)

    def _recording(self, channel, start, extension, request):
        """The archive of `channel` from `start`: one clip loop, as a TS file
        or a finished playlist; None when the archive does not hold it."""
        if channel is None or start is None or not archive.inside_archive(
                channel, start, self.clock()):
            return None
        clip = int(channel["num"]) % LIVE_CLIPS
        if extension == "m3u8":
            playlist = livestream.archive_playlist(self.files.live_loop(clip), _segment_uri(clip))
            return Response(200, HLS, playlist)
        return self._file(request, self.files.live_clip(clip), TS)

    def _segment(self, clip, sequence):
        if clip >= LIVE_CLIPS:
            return None
        return Response(200, TS, self.files.live_loop(clip).segment(sequence))

    # ----- movies and episodes ------------------------------------------------

    def _vod(self, request, kind, name):
        match = _STREAM_FILE.fullmatch(name)
        if match is None or match.group(2) not in CONTAINER_TYPES:
            return None
        ident, container = int(match.group(1)), match.group(2)
        content_type = CONTAINER_TYPES[container]
        if kind == "movie":
            if self.catalogue.movie_by_id(ident) is None:
                return None
            if ident in BROKEN_MOVIES:
                return self._broken(request, BROKEN_MOVIES[ident][0], content_type)
        elif not episode_exists(self.catalogue, ident):
            return None
        return self._file(request, self.files.movie(container), content_type)

    def _file(self, request, path, content_type):
        return file_response(path, content_type, request.headers.get("Range"))

    # ----- broken on purpose ----------------------------------------------------

    def _broken(self, request, failure, content_type):
        if failure == "missing":
            return None
        if failure == "refused":
            target = request.path + (f"?{request.raw_query}" if request.raw_query else "")
            return Response.redirect(f"http://127.0.0.1:{self.refused_port}{target}")
        if failure == "html":
            return Response(200, "text/html; charset=utf-8", HTML_BODY)
        return Response.streamed(content_type, lambda write: time.sleep(SILENT_SECONDS))


def _segment_uri(clip):
    """Segment names, relative to the playlist so that the fault prefix and
    the credentials of its address carry over."""
    return lambda sequence: f"seg-{clip}-{sequence}.ts"
