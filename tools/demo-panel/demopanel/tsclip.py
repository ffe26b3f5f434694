"""An MPEG-TS clip that can be played in a loop with continuous time.

Playing a clip again as it is would make its timestamps jump back at every
restart, which players take as a broken stream.  Loop k of the clip is the
same bytes with every timestamp (PCR, PTS, DTS) moved on by k clip lengths
and every continuity counter moved on by the packets of k loops, so the
loops join into one seamless stream.  The clip is also cut at its video key
frames into the segments of an HLS playlist.
"""

import bisect

TS_PACKET = 188
CLOCK = 90_000          # PTS/DTS ticks per second
WRAP = 1 << 33          # PTS/DTS and PCR base are 33-bit counters
NULL_PID = 0x1FFF
_PAT_PID = 0


def _pid(data, at):
    return ((data[at + 1] & 0x1F) << 8) | data[at + 2]


def _read_timestamp(data, at):
    return (((data[at] >> 1) & 0x07) << 30 | data[at + 1] << 22 | (data[at + 2] >> 1) << 15
            | data[at + 3] << 7 | data[at + 4] >> 1)


def _write_timestamp(data, at, value):
    data[at] = (data[at] & 0xF1) | ((value >> 29) & 0x0E)
    data[at + 1] = (value >> 22) & 0xFF
    data[at + 2] = ((value >> 14) & 0xFE) | 1
    data[at + 3] = (value >> 7) & 0xFF
    data[at + 4] = ((value << 1) & 0xFE) | 1


def _read_pcr_base(data, at):
    return (data[at] << 25 | data[at + 1] << 17 | data[at + 2] << 9 | data[at + 3] << 1
            | data[at + 4] >> 7)


def _write_pcr_base(data, at, value):
    data[at] = (value >> 25) & 0xFF
    data[at + 1] = (value >> 17) & 0xFF
    data[at + 2] = (value >> 9) & 0xFF
    data[at + 3] = (value >> 1) & 0xFF
    data[at + 4] = ((value << 7) & 0x80) | (data[at + 4] & 0x7F)


class _Packet:
    """What the clip rewriting needs to know of one TS packet."""

    __slots__ = ("pid", "has_payload", "pcr_at", "random_access", "stream_id", "pts_at",
                 "dts_at")

    def __init__(self, data, at):
        self.pid = _pid(data, at)
        control = (data[at + 3] >> 4) & 0x03
        self.has_payload = bool(control & 0x01)
        self.pcr_at = None
        self.random_access = False
        self.stream_id = self.pts_at = self.dts_at = None
        payload = at + 4
        if control & 0x02:
            length = data[at + 4]
            if length:
                flags = data[at + 5]
                self.random_access = bool(flags & 0x40)
                if flags & 0x10:
                    self.pcr_at = at + 6
            payload += 1 + length
        starts_unit = data[at + 1] & 0x40
        if not (self.has_payload and starts_unit and data[payload:payload + 3] == b"\x00\x00\x01"):
            return
        if not 0xC0 <= data[payload + 3] <= 0xEF:
            return  # not audio or video
        self.stream_id = data[payload + 3]
        presence = data[payload + 7] >> 6
        if presence & 0x02:
            self.pts_at = payload + 9
        if presence == 0x03:
            self.dts_at = payload + 14

    @property
    def is_audio_start(self):
        return self.stream_id is not None and self.stream_id < 0xE0


_NULL_PACKET = b"\x47\x1f\xff\x10" + b"\xff" * (TS_PACKET - 4)


def _trim_audio(data, seconds):
    """Blanks the audio frames that start after one clip length (encoders
    add a frame of lead-in, which would overlap the next loop)."""
    limit = None
    dropping = {}
    for at in range(0, len(data), TS_PACKET):
        packet = _Packet(data, at)
        if packet.is_audio_start and packet.pts_at is not None:
            pts = _read_timestamp(data, packet.pts_at)
            limit = pts + seconds * CLOCK if limit is None else limit
            dropping[packet.pid] = pts >= limit
        if packet.has_payload and dropping.get(packet.pid):
            data[at:at + TS_PACKET] = _NULL_PACKET


class TsClip:
    def __init__(self, data, seconds):
        if len(data) % TS_PACKET or data[:1] != b"\x47":
            raise ValueError("not an MPEG-TS clip")
        data = bytearray(data)
        _trim_audio(data, seconds)
        self.data = bytes(data)
        self.seconds = seconds
        self._timestamps = []   # offsets of 5-byte PTS/DTS fields
        self._pcrs = []         # offsets of PCR fields
        self._counters = []     # (packet offset, pid) of packets with a counter
        self._payload_packets = {}
        cuts = []               # (byte offset, key frame PTS) where segments start
        last_pat = 0
        for at in range(0, len(data), TS_PACKET):
            packet = _Packet(data, at)
            if packet.pid == NULL_PID:
                continue
            self._note(at, packet)
            if packet.pid == _PAT_PID:
                last_pat = at
            if packet.random_access and packet.stream_id is not None \
                    and packet.stream_id >= 0xE0 and packet.pts_at is not None:
                # A segment starts with the tables that tell a player what
                # the streams are; the first one with the clip itself.
                if not cuts:
                    start = 0
                else:
                    start = last_pat if last_pat > cuts[-1][0] else at
                cuts.append((start, _read_timestamp(data, packet.pts_at)))
        self.segments = self._segments(cuts)

    def _note(self, at, packet):
        # Packets without payload repeat the counter of the one before, so
        # they move with the others.
        self._counters.append((at, packet.pid))
        if packet.has_payload:
            self._payload_packets[packet.pid] = self._payload_packets.get(packet.pid, 0) + 1
        if packet.pcr_at is not None:
            self._pcrs.append(packet.pcr_at)
        self._timestamps.extend(at for at in (packet.pts_at, packet.dts_at) if at is not None)

    def _segments(self, cuts):
        """[(first byte, end byte, seconds)] from one key frame to the next."""
        result = []
        for n, (start, pts) in enumerate(cuts):
            if n + 1 < len(cuts):
                end, next_pts = cuts[n + 1]
            else:
                end, next_pts = len(self.data), cuts[0][1] + self.seconds * CLOCK
            result.append((start, end, (next_pts - pts) / CLOCK))
        return result

    def loop(self, k, start=0, end=None):
        """Bytes start..end of loop number k (0 is the clip as made)."""
        end = len(self.data) if end is None else end
        if k == 0:
            return self.data[start:end]
        data = bytearray(self.data[start:end])
        shift = k * self.seconds * CLOCK
        for at in _within(self._timestamps, start, end):
            _write_timestamp(data, at - start, (_read_timestamp(data, at - start) + shift) % WRAP)
        for at in _within(self._pcrs, start, end):
            _write_pcr_base(data, at - start, (_read_pcr_base(data, at - start) + shift) % WRAP)
        first = bisect.bisect_left(self._counters, (start, -1))
        last = bisect.bisect_left(self._counters, (end, -1))
        for at, pid in self._counters[first:last]:
            at -= start
            counter = (data[at + 3] + k * self._payload_packets.get(pid, 0)) & 0x0F
            data[at + 3] = (data[at + 3] & 0xF0) | counter
        return bytes(data)

    def segment(self, sequence):
        """Segment number `sequence` of the endless stream (segment
        len(segments) is the first one of loop 1, and so on)."""
        k, index = divmod(sequence, len(self.segments))
        start, end, _ = self.segments[index]
        return self.loop(k, start, end)


def _within(offsets, start, end):
    return offsets[bisect.bisect_left(offsets, start):bisect.bisect_left(offsets, end)]
