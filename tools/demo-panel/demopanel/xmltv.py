"""The XMLTV document of /xmltv.php.

Its channels cover every way a player matches a live channel to a guide
channel (see live_channels.py): by epg_channel_id (in other letter case or
with blanks around it), by stream id, by display name only, and two channels
whose names normalise alike (so neither matches by name).  It also has a
channel no live channel uses, a programme without title and one without a
channel attribute.  Programme times are UTC ("+0000") except for the
channels of the "offset" case, written in "+0200".

The document is written to a file under .media-cache/ once per day and size
and streamed from there: the large one is over 100 MB, the huge one over
500 MB.
"""

import os
import threading
import time
from xml.sax.saxutils import escape, quoteattr

from . import schedule
from .epg import AHEAD_DAYS, ARCHIVE_DAYS
from .live_channels import SMALL_LIVE

# Channels of the generated sizes, and whether their fillers carry
# descriptions and categories.
FILLED_SIZES = {"large": (2000, False), "huge": (4200, True)}
_PLUS_TWO = 2 * 3600


def _stamp(seconds, offset):
    return time.strftime("%Y%m%d%H%M%S", time.gmtime(seconds + offset)) + (
        " +0200" if offset else " +0000")


class GuideChannel:
    def __init__(self, xml_id, display_name, key, topic, offset=0, detailed=True):
        self.xml_id = xml_id
        self.display_name = display_name
        self.key = key  # the schedule key (the stream id for catalogue channels)
        self.topic = topic
        self.offset = offset
        # The filler channels of the large document carry titles only, which
        # keeps it near 130 MB instead of 250 MB.
        self.detailed = detailed


class XmlTv:
    def __init__(self, catalogue, size, cache_dir, clock=time.time):
        self.catalogue = catalogue
        self.size = size
        self.cache_dir = cache_dir
        self.clock = clock
        self._lock = threading.Lock()

    # ----- channels -------------------------------------------------------------

    def channels(self):
        result = []
        for sid, _name, _category, epg, case, display, _extra in SMALL_LIVE:
            topic = self.catalogue.live_topic(self.catalogue.live_by_id(sid))
            if case in ("id", "offset"):
                result.append(GuideChannel(epg.strip().lower(), display, sid, topic,
                                           _PLUS_TWO if case == "offset" else 0))
            elif case == "stream":
                result.append(GuideChannel(str(sid), display, sid, topic))
            elif case == "name":
                result.append(GuideChannel(f"guide{sid}.demo", display, sid, topic))
            elif case == "ambiguous":
                result.append(GuideChannel(f"guide{sid}a.demo", display, sid, topic))
                result.append(GuideChannel(f"guide{sid}b.demo", display.upper().replace(" ", "-"),
                                           sid, topic))
        result.append(GuideChannel("unused.channel", "Canale Fantasma", 999999, "general"))
        if self.size in FILLED_SIZES:
            total, detailed = FILLED_SIZES[self.size]
            result.extend(self._filler_channels(total - len(result), detailed))
        return result

    def _filler_channels(self, count, detailed):
        extra = []
        for index in range(len(SMALL_LIVE), len(SMALL_LIVE) + count):
            channel = self.catalogue.live(index) if index < self.catalogue.live_count else None
            if channel is not None:
                extra.append(GuideChannel(channel["epg_channel_id"], channel["name"],
                                          int(channel["stream_id"]),
                                          self.catalogue.live_topic(channel), detailed=detailed))
            else:
                extra.append(GuideChannel(f"extra{index}.demo", f"Extra {index}",
                                          index + 1, "general", detailed=detailed))
        return extra

    # ----- document ---------------------------------------------------------------

    def path(self):
        """The cached document of today, written first when missing."""
        day = int(self.clock()) // 86400
        name = f"xmltv-{self.size}-{self.catalogue.size}-{day}.xml"
        target = os.path.join(self.cache_dir, name)
        with self._lock:
            if not os.path.exists(target):
                os.makedirs(self.cache_dir, exist_ok=True)
                self._remove_old(name)
                temporary = f"{target}.{os.getpid()}.tmp"
                with open(temporary, "w", encoding="utf-8", newline="\n") as out:
                    self._write(out, day * 86400)
                os.replace(temporary, target)
        return target

    def _remove_old(self, keep):
        prefix = f"xmltv-{self.size}-{self.catalogue.size}-"
        for entry in os.listdir(self.cache_dir):
            if entry.startswith(prefix) and entry != keep:
                try:
                    os.remove(os.path.join(self.cache_dir, entry))
                except OSError:
                    pass

    def _write(self, out, day_start):
        # The window is anchored at the start of the day so that the file of a
        # day covers 14 days back and at least one day ahead all day long.
        since = day_start - ARCHIVE_DAYS * 86400
        until = day_start + (AHEAD_DAYS + 1) * 86400
        channels = self.channels()
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<!DOCTYPE tv SYSTEM "xmltv.dtd">\n'
                  '<tv generator-info-name="demo-panel">\n')
        for channel in channels:
            out.write(f"  <channel id={quoteattr(channel.xml_id)}>\n"
                      f"    <display-name></display-name>\n"
                      f"    <display-name>{escape(channel.display_name)}</display-name>\n"
                      f"    <icon src=\"{self.catalogue.base_url}/icons/live/{channel.key}.png\"/>\n"
                      "  </channel>\n")
        out.write('  <programme start="20240501200000 +0200" stop="20240501210000 +0200" '
                  'channel="unused.channel"><title></title></programme>\n'
                  '  <programme start="20240501200000 +0000" stop="20240501210000 +0000" '
                  'channel=" "><title>Senza canale</title></programme>\n')
        for channel in channels:
            channel_attr = quoteattr(channel.xml_id)
            lines = []
            for item in schedule.programmes(channel.key, channel.topic, since, until):
                details = (f'<desc lang="it">{escape(item.description)}</desc>'
                           f'<category lang="it">{channel.topic}</category>'
                           if channel.detailed else "")
                lines.append(
                    f'  <programme start="{_stamp(item.start, channel.offset)}" '
                    f'stop="{_stamp(item.stop, channel.offset)}" channel={channel_attr}>'
                    f'<title lang="it">{escape(item.title)}</title>{details}</programme>\n')
            out.write("".join(lines))
        out.write("</tv>\n")
