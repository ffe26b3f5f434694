"""The media files the panel streams, made once with the ffmpeg CLI.

Each kind of file is made on its first request and kept under
<cache dir>/media-<VERSION>/, so a change of the recipes below (bump VERSION)
makes new files while old ones are simply left behind.  A thread lock and a
lock file keep parallel requests, and parallel panels sharing the cache, from
making the same file twice; files appear under their final name only once
complete.

Clips are small (320x180, 25 fps, low bit rate) so that the whole set takes
a few seconds of CPU.
"""

import fcntl
import os
import subprocess
import threading

from .tsclip import TsClip

VERSION = "1"
LIVE_CLIPS = 3          # channels share these, by stream id
LIVE_SECONDS = 32       # one loop of a live clip: whole video and AAC frames
SEGMENT_SECONDS = 2     # one key frame each, where HLS segments start
MOVIE_SECONDS = 60
FPS = 25
LIVE_MUXRATE = 500_000  # constant TS bit rate, so a stream is paced by its size

_VIDEO = ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
          "-g", str(FPS * SEGMENT_SECONDS), "-keyint_min", str(FPS * SEGMENT_SECONDS),
          "-sc_threshold", "0", "-b:v", "300k", "-maxrate", "300k", "-bufsize", "300k"]
_AUDIO = ["-c:a", "aac", "-b:a", "48k", "-ac", "1"]
_SOURCES = ["testsrc2", "smptebars", "testsrc"]
_SUBTITLES = [
    (1, 6, "Questa è una demo di Korvu."),
    (8, 14, "Due tracce audio: italiano e inglese."),
    (20, 28, "Sottotitoli di prova."),
    (40, 50, "Buona visione!"),
]


class MediaError(RuntimeError):
    pass


def _srt_time(seconds):
    return f"00:{seconds // 60:02d}:{seconds % 60:02d},000"


def _subtitle_text():
    return "".join(f"{n}\n{_srt_time(start)} --> {_srt_time(end)}\n{text}\n\n"
                   for n, (start, end, text) in enumerate(_SUBTITLES, 1))


class MediaFiles:
    def __init__(self, cache_dir, ffmpeg="ffmpeg"):
        self.directory = os.path.join(cache_dir, f"media-{VERSION}")
        self.ffmpeg = ffmpeg
        self._locks = {}
        self._locks_guard = threading.Lock()
        self._drawtext = None
        self._loops = {}

    # ----- what the server asks for ------------------------------------------

    def live_clip(self, clip):
        """A TS clip of LIVE_SECONDS at a constant LIVE_MUXRATE."""
        return self._made(f"live-{clip}.ts", lambda out: self._make_live(clip, out))

    def live_loop(self, clip):
        """The live clip as a TsClip, read once."""
        with self._locks_guard:
            loop = self._loops.get(clip)
        if loop is None:
            with open(self.live_clip(clip), "rb") as source:
                loop = TsClip(source.read(), LIVE_SECONDS)
            with self._locks_guard:
                loop = self._loops.setdefault(clip, loop)
        return loop

    def movie(self, container):
        """The movie file for "mp4" or "mkv": two audio tracks, one subtitle."""
        if container == "mkv":
            return self._made("movie.mkv", self._make_mkv)
        return self._made("movie.mp4", self._make_mp4)

    # ----- making and caching -------------------------------------------------

    def _made(self, name, make):
        final = os.path.join(self.directory, name)
        if os.path.exists(final):
            return final
        with self._locks_guard:
            lock = self._locks.setdefault(name, threading.Lock())
        with lock:
            os.makedirs(self.directory, exist_ok=True)
            with open(os.path.join(self.directory, f".{name}.lock"), "w") as lock_file:
                fcntl.flock(lock_file, fcntl.LOCK_EX)
                if not os.path.exists(final):
                    partial = os.path.join(self.directory, f".{name}.partial-{os.getpid()}")
                    try:
                        make(partial)
                        os.replace(partial, final)
                    finally:
                        if os.path.exists(partial):
                            os.remove(partial)
        return final

    def _ffmpeg(self, arguments):
        try:
            return subprocess.run([self.ffmpeg, "-hide_banner", *arguments],
                                  capture_output=True, text=True)
        except OSError as error:
            raise MediaError(f"cannot run {self.ffmpeg}: {error}") from error

    def _run(self, arguments):
        result = self._ffmpeg(["-loglevel", "error", "-nostdin", "-y", *arguments])
        if result.returncode != 0:
            raise MediaError(f"ffmpeg failed ({result.returncode}): {result.stderr.strip()}")

    def _has_drawtext(self):
        if self._drawtext is None:
            self._drawtext = " drawtext " in self._ffmpeg(["-filters"]).stdout
        return self._drawtext

    def _picture(self, source, label, seconds):
        video = f"{source}=size=320x180:rate={FPS}:duration={seconds}"
        if self._has_drawtext():
            video += (f",drawtext=text='{label} %{{pts\\:hms}}':x=8:y=h-th-8:fontsize=18"
                      ":fontcolor=white:box=1:boxcolor=black@0.6")
        return ["-f", "lavfi", "-i", video]

    @staticmethod
    def _tone(frequency, seconds):
        return ["-f", "lavfi", "-i", f"sine=frequency={frequency}:sample_rate=48000:duration={seconds}"]

    def _make_live(self, clip, out):
        self._run([*self._picture(_SOURCES[clip % len(_SOURCES)], f"Korvu Live {clip + 1}",
                                  LIVE_SECONDS),
                   *self._tone(440 + 110 * clip, LIVE_SECONDS),
                   *_VIDEO, *_AUDIO, "-f", "mpegts", "-muxrate", str(LIVE_MUXRATE),
                   # one audio frame per PES, so a loop can end on a frame
                   "-pes_payload_size", "0", out])

    def _make_mp4(self, out):
        subtitles = os.path.join(self.directory, "movie.srt")
        with open(subtitles, "w", encoding="utf-8") as sink:
            sink.write(_subtitle_text())
        self._run([*self._picture("testsrc2", "Korvu Film", MOVIE_SECONDS),
                   *self._tone(330, MOVIE_SECONDS), *self._tone(660, MOVIE_SECONDS),
                   "-i", subtitles,
                   "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s",
                   *_VIDEO, *_AUDIO, "-c:s", "mov_text",
                   "-metadata:s:a:0", "language=ita", "-metadata:s:a:1", "language=eng",
                   "-metadata:s:s:0", "language=ita",
                   "-movflags", "+faststart", "-f", "mp4", out])

    def _make_mkv(self, out):
        self._run(["-i", self.movie("mp4"), "-map", "0", "-c", "copy", "-c:s", "srt",
                   "-f", "matroska", out])
