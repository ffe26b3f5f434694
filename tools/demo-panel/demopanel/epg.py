"""The JSON guide actions: get_short_epg, get_simple_data_table and
get_simple_date_table.

Titles and descriptions are Base64 as real panels send them.  A few channels
vary the shape so that a player's fallbacks are exercised:
  - stream id % 7 == 6: get_simple_data_table is empty, get_simple_date_table
    has the listings;
  - stream id % 5 == 2: only numeric start_timestamp / stop_timestamp, no
    formatted "start" / "end" texts.
"""

import base64
import time

from . import schedule

ARCHIVE_DAYS = 14
AHEAD_DAYS = 1
NO_GUIDE = {12, 19, 20}  # the two separators and a channel without guide


def _b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def _local(seconds):
    return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(seconds))


class JsonGuide:
    def __init__(self, catalogue, clock=time.time):
        self.catalogue = catalogue
        self.clock = clock

    def actions(self):
        return {
            "get_short_epg": self.short_epg,
            "get_simple_data_table": lambda query: self.table(query, "data"),
            "get_simple_date_table": lambda query: self.table(query, "date"),
        }

    def _channel(self, query):
        text = query.get("stream_id", "").strip()
        if not text.isdigit() or int(text) in NO_GUIDE:
            return None
        return self.catalogue.live_by_id(int(text))

    def _listings(self, channel, since, until, now, with_flags):
        sid = int(channel["stream_id"])
        topic = self.catalogue.live_topic(channel)
        listings = []
        for number, item in enumerate(schedule.programmes(sid, topic, since, until)):
            entry = {"id": str(item.start // 60 * 100 + sid % 100), "epg_id": str(sid),
                     "title": _b64(item.title), "lang": "it"}
            if sid % 5 != 2:
                entry["start"] = _local(item.start)
                entry["end"] = _local(item.stop)
            entry["description"] = _b64(item.description)
            entry["channel_id"] = channel["epg_channel_id"].strip()
            if sid % 5 == 2:
                entry["start_timestamp"] = item.start
                entry["stop_timestamp"] = item.stop
            else:
                entry["start_timestamp"] = str(item.start)
                entry["stop_timestamp"] = str(item.stop)
            if with_flags:
                entry["now_playing"] = 1 if item.start <= now < item.stop else 0
                entry["has_archive"] = 1 if item.stop <= now else 0
            listings.append(entry)
        return listings

    def short_epg(self, query):
        channel = self._channel(query)
        if channel is None:
            return {"epg_listings": []}
        limit_text = query.get("limit", "").strip()
        limit = int(limit_text) if limit_text.isdigit() else 4
        now = self.clock()
        upcoming = self._listings(channel, now, now + AHEAD_DAYS * 86400, now, False)
        return {"epg_listings": upcoming[:limit]}

    def table(self, query, kind):
        channel = self._channel(query)
        if channel is None:
            return {"epg_listings": []}
        if kind == "data" and int(channel["stream_id"]) % 7 == 6:
            return {"epg_listings": []}
        now = self.clock()
        since = now - ARCHIVE_DAYS * 86400
        return {"epg_listings": self._listings(channel, since, now + AHEAD_DAYS * 86400,
                                               now, True)}
