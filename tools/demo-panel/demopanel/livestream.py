"""Live channels from looped clips: an endless MPEG-TS paced at real time
and a sliding HLS playlist over the clip's segments."""

import time

from .tsclip import TS_PACKET

BURST_SECONDS = 1.5   # sent at once so that a player starts quickly
TICK_SECONDS = 0.1
PLAYLIST_SEGMENTS = 5


def stream_ts_loop(clip, write, clock=time.monotonic, sleep=time.sleep):
    """Writes the loops of `clip` (a TsClip of constant bit rate) one after
    the other at the pace they play, until `write` fails (the client left)."""
    size = len(clip.data)
    rate = size / clip.seconds
    started = clock()
    sent = 0
    loop, data = 0, clip.loop(0)
    while True:
        due = int((clock() - started + BURST_SECONDS) * rate)
        due -= due % TS_PACKET
        while sent < due:
            position = sent - loop * size
            if position == size:
                loop += 1
                data, position = clip.loop(loop), 0
            chunk = data[position:position + min(due - sent, size - position)]
            write(chunk)
            sent += len(chunk)
        sleep(TICK_SECONDS)


def _segment_seconds(clip):
    return round(max(seconds for _, _, seconds in clip.segments))


def live_playlist(clip, segment_uri, now):
    """A live HLS playlist (no end) of the last PLAYLIST_SEGMENTS complete
    segments at `now`: the media sequence counts segments since the epoch,
    so it advances with wall time and is the same in every panel.
    `segment_uri(sequence)` names segment `sequence` of the endless stream."""
    length = _segment_seconds(clip)
    newest = int(now // length) - 1
    first = newest - PLAYLIST_SEGMENTS + 1
    lines = ["#EXTM3U", "#EXT-X-VERSION:3", f"#EXT-X-TARGETDURATION:{length}",
             f"#EXT-X-MEDIA-SEQUENCE:{first}"]
    for sequence in range(first, newest + 1):
        seconds = clip.segments[sequence % len(clip.segments)][2]
        lines += [f"#EXTINF:{seconds:.3f},", segment_uri(sequence)]
    return ("\n".join(lines) + "\n").encode("ascii")


def archive_playlist(clip, segment_uri):
    """A finished HLS playlist of one clip loop (a catch-up recording)."""
    lines = ["#EXTM3U", "#EXT-X-VERSION:3", "#EXT-X-PLAYLIST-TYPE:VOD",
             f"#EXT-X-TARGETDURATION:{_segment_seconds(clip)}", "#EXT-X-MEDIA-SEQUENCE:0"]
    for sequence, (_, _, seconds) in enumerate(clip.segments):
        lines += [f"#EXTINF:{seconds:.3f},", segment_uri(sequence)]
    lines.append("#EXT-X-ENDLIST")
    return ("\n".join(lines) + "\n").encode("ascii")
