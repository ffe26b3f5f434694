"""Deterministic catalogue of live channels, movies and series.

The small catalogue is the hand-made channel table plus generated titles;
the large one extends the same entries with generated ones, so the known
channels and titles exist in both.  Every record is a pure function of its
index, and the encoded list replies are built once and cached.
"""

import functools
import json
import threading

from . import names
from .broken import BROKEN_MOVIES
from .live_channels import BROKEN_LIVE, CATEGORY_TOPICS, LIVE_CATEGORIES, SMALL_LIVE
from .rng import Rng

USERNAME = "demo"
PASSWORD = "demo-pass"

MOVIE_ID_BASE = 100001
SERIES_ID_BASE = 400001
EPISODE_ID_BASE = 1000000
EPISODES_PER_SERIES_SLOT = 100
ADDED_BASE = 1704067200  # 2024-01-01, the "added" time of the first title

SIZES = {
    "small": {"live": len(SMALL_LIVE), "movies": 60, "series": 25},
    "large": {"live": 30000, "movies": 150000, "series": 25000},
}

VOD_CATEGORIES = [("10", "Azione"), ("11", "Commedia"), ("12", "Drammatico"),
                  ("13", "Animazione"), ("14", "Documentari"), ("15", "Horror e Thriller")]
SERIES_CATEGORIES = [("20", "Serie Italiane"), ("21", "Serie Crime"),
                     ("22", "Serie Comedy"), ("23", "Docuserie")]

_LARGE_COUNTRIES = ["IT", "UK", "DE", "FR", "ES", "US", "PT", "NL", "PL", "TR"]
_LARGE_KINDS = ["Sport", "News", "Cinema", "Kids", "Musica", "Documentari"]
_LARGE_BRANDS = ["Prima", "Stella", "Nova", "Sky", "Uno", "Mega", "Alfa", "Delta",
                 "Zeta", "Orizzonte", "Sole", "Vela", "Aurora", "Astra", "Blu"]
_SERIES_SUFFIXES = ["", "", " (US)", " (IT)", ": Le origini", " Legacy", " 2", " - La serie"]
# The panel serves these two containers (mediafiles.py).
_CONTAINERS = ["mp4", "mp4", "mkv", "mkv", "mp4", "mp4"]


@functools.lru_cache(maxsize=None)
def _known_titles(kind):
    """The distinct titles of the small catalogue, also the first ones of the
    large catalogue."""
    if kind == "movie":
        return names.unique_titles(names.movie_title, SIZES["small"]["movies"], kind)
    return names.unique_titles(names.series_title, SIZES["small"]["series"], kind)


_ENCODER = json.JSONEncoder(ensure_ascii=False, separators=(",", ":"))


def _json(value):
    return _ENCODER.encode(value)


def _rating(rng):
    """A rating in the shapes panels send (texts with dot or comma, N/A, a
    number) and its value on a 5-point scale."""
    value = rng.between(30, 92)
    five = round(value / 20, 1)
    form = rng.below(10)
    if form == 0:
        return "N/A", 0
    if form == 1:
        return "", 0
    if form in (2, 3):
        return f"{value // 10},{value % 10}", five
    if form == 4:
        return value / 10, five
    return f"{value // 10}.{value % 10}", five


class Catalogue:
    def __init__(self, size, base_url):
        self.size = size
        self.base_url = base_url
        counts = SIZES[size]
        self.live_count = counts["live"]
        self.movie_count = counts["movies"]
        self.series_count = counts["series"]
        self._large_live_categories = []
        if size == "large":
            cid = 100
            for country in _LARGE_COUNTRIES:
                for kind in _LARGE_KINDS:
                    self._large_live_categories.append((str(cid), f"{country} | {kind}"))
                    cid += 1
        self._vod_category_ids = [row["category_id"] for row in self.vod_categories()]
        self._series_category_ids = [row["category_id"] for row in self.series_categories()]
        self._large_live_names = dict(self._large_live_categories)
        self._cache = {}
        self._cache_lock = threading.Lock()
        self._key_locks = {}

    # ----- categories -------------------------------------------------------

    def live_categories(self):
        rows = LIVE_CATEGORIES + self._large_live_categories
        return [self._category(cid, name) for cid, name in rows]

    def vod_categories(self):
        rows = VOD_CATEGORIES + self._extra_categories(30, "Film")
        return [self._category(cid, name) for cid, name in rows]

    def series_categories(self):
        rows = SERIES_CATEGORIES + self._extra_categories(60, "Serie")
        return [self._category(cid, name) for cid, name in rows]

    def _extra_categories(self, first, prefix):
        if self.size != "large":
            return []
        return [(str(first + n), f"{prefix} {genre} {country}")
                for n, (genre, country) in enumerate(
                    (g, c) for c in _LARGE_COUNTRIES[:4] for g in names.GENRES[:6])]

    @staticmethod
    def _category(cid, name):
        return {"category_id": cid, "category_name": name, "parent_id": 0}

    # ----- live channels -----------------------------------------------------

    def live(self, index):
        """The live channel record at `index` (0-based)."""
        if index < len(SMALL_LIVE):
            return self._small_live(index)
        return self._generated_live(index)

    def live_by_id(self, stream_id):
        index = stream_id - 1
        if 0 <= index < self.live_count:
            return self.live(index)
        return None

    def live_topic(self, channel):
        """The kind of programmes a channel shows (guide titles follow it)."""
        category = str(channel["category_id"])
        if category in CATEGORY_TOPICS:
            return CATEGORY_TOPICS[category]
        kind = self._large_live_names.get(category, "").split(" | ")[-1]
        return _LARGE_KINDS_TOPIC.get(kind, "general")

    def _icon(self, kind, ident):
        return f"{self.base_url}/icons/{kind}/{ident}.png"

    def _small_live(self, index):
        sid, name, category, epg, _case, _display, extra = SMALL_LIVE[index]
        record = {
            "num": sid, "name": name, "stream_type": "live",
            # Panels send ids as numbers or as texts; both must work.
            "stream_id": str(sid) if sid % 4 == 0 else sid,
            "stream_icon": "" if sid % 9 == 0 else self._icon("live", sid),
            "epg_channel_id": epg, "added": str(ADDED_BASE + sid * 3600),
            "is_adult": "0", "category_id": category,
            "category_ids": [int(category)], "custom_sid": "",
            "tv_archive": 0, "direct_source": "", "tv_archive_duration": 0,
            "thumbnail": "",
        }
        for key, value in extra.items():
            if isinstance(value, str):
                value = value.format(base=self.base_url, user=USERNAME, password=PASSWORD)
            record[key] = value
        return record

    def _generated_live(self, index):
        sid = index + 1
        rng = Rng("live", sid)
        category_id, category_name = rng.pick(self._large_live_categories)
        country, kind = category_name.split(" | ")
        record = {
            "num": sid,
            "name": f"|{country}| {rng.pick(_LARGE_BRANDS)} {kind} {rng.between(1, 99)}"
                    f"{rng.pick(['', ' HD', ' FHD', ' 4K'])}",
            "stream_type": "live", "stream_id": sid,
            "stream_icon": self._icon("live", sid),
            "epg_channel_id": f"ch{sid}.{country.lower()}",
            "added": str(ADDED_BASE + sid * 60), "is_adult": "0",
            "category_id": category_id, "category_ids": [int(category_id)],
            "custom_sid": "", "tv_archive": 0, "direct_source": "",
            "tv_archive_duration": 0, "thumbnail": "",
        }
        if sid % 10 == 0:
            record["tv_archive"] = 1
            record["tv_archive_duration"] = rng.pick([3, 5, 7, 14])
        return record

    def live_records(self):
        for index in range(self.live_count):
            yield self.live(index)
            if index == 19:
                yield dict(BROKEN_LIVE)

    # ----- movies -------------------------------------------------------------

    def movie(self, index):
        movie_id = MOVIE_ID_BASE + index
        rng = Rng("movie", movie_id)
        year = rng.between(1962, 2024)
        title, category = self._title_and_category(
            "movie", index, rng, names.SUFFIXES, self._vod_category_ids, len(VOD_CATEGORIES))
        if rng.chance(30):
            title = f"{title} ({year})"
        container = rng.pick(_CONTAINERS)
        if index == 7:
            container = ""  # a player falls back to mp4 in the URL
        if movie_id in BROKEN_MOVIES:
            title = BROKEN_MOVIES[movie_id][1]
        rating, five = _rating(rng)
        return {
            "num": index + 1, "name": title, "title": title, "year": str(year),
            "stream_type": "movie",
            "stream_id": str(movie_id) if movie_id % 7 == 0 else movie_id,
            "stream_icon": self._icon("movie", movie_id),
            "rating": rating, "rating_5based": five,
            "added": str(ADDED_BASE + index * 1800), "is_adult": "0",
            "category_id": category, "category_ids": [int(category)],
            "container_extension": container, "custom_sid": "", "direct_source": "",
        }

    @staticmethod
    def _title_and_category(kind, index, rng, suffixes, categories, known_categories):
        """The known titles take the small catalogue's categories in turn;
        generated titles get a suffix and any category."""
        known = _known_titles(kind)
        if index < len(known):
            return known[index], categories[index % known_categories]
        make = names.movie_title if kind == "movie" else names.series_title
        return make(rng) + rng.pick(suffixes), rng.pick(categories)

    def movie_by_id(self, movie_id):
        index = movie_id - MOVIE_ID_BASE
        if 0 <= index < self.movie_count:
            return self.movie(index)
        return None

    # ----- series -------------------------------------------------------------

    def series(self, index):
        series_id = SERIES_ID_BASE + index
        rng = Rng("series", series_id)
        year = rng.between(1995, 2024)
        title, category = self._title_and_category(
            "series", index, rng, _SERIES_SUFFIXES, self._series_category_ids,
            len(SERIES_CATEGORIES))
        rating, five = _rating(rng)
        record = {
            "num": index + 1, "name": title, "series_id": series_id,
            "cover": self._icon("series", series_id),
            "plot": names.plot(rng, title), "cast": ", ".join(
                rng.pick(names.EN_NAMES) for _ in range(3)),
            "director": rng.pick(names.EN_NAMES) + " " + rng.pick(names.IT_PLACES),
            "genre": rng.pick(names.GENRES),
            "releaseDate": f"{year}-{rng.between(1, 12):02d}-{rng.between(1, 28):02d}",
            "last_modified": str(ADDED_BASE + index * 3600),
            "rating": rating, "rating_5based": five,
            "backdrop_path": [self._icon("series", series_id)],
            "youtube_trailer": "", "episode_run_time": str(rng.pick([25, 42, 50, 60])),
            "category_id": category, "category_ids": [int(category)],
        }
        if index % 3 != 1:
            record["year"] = str(year)
        return record

    def series_by_id(self, series_id):
        index = series_id - SERIES_ID_BASE
        if 0 <= index < self.series_count:
            return self.series(index)
        return None

    # ----- encoded list replies -----------------------------------------------

    def list_bytes(self, action, category_id):
        """The encoded reply of a list action, optionally for one category."""
        if action.endswith("_categories"):
            rows = {"get_live_categories": self.live_categories,
                    "get_vod_categories": self.vod_categories,
                    "get_series_categories": self.series_categories}[action]()
            return _json(rows).encode("utf-8")
        parts = self._encoded_lists(action)
        if category_id:
            return parts.get(category_id, b"[]")
        return parts[""]

    def first_category_id(self, action):
        """The id of the first category of a stream list action's kind."""
        rows = {"get_live_streams": self.live_categories,
                "get_vod_streams": self.vod_categories,
                "get_series": self.series_categories}[action]()
        return str(rows[0]["category_id"])

    def _encoded_lists(self, action):
        with self._cache_lock:
            if action in self._cache:
                return self._cache[action]
            lock = self._key_locks.setdefault(action, threading.Lock())
        with lock:
            with self._cache_lock:
                if action in self._cache:
                    return self._cache[action]
            encoded = self._encode(action)
            with self._cache_lock:
                self._cache[action] = encoded
            return encoded

    def _encode(self, action):
        if action == "get_live_streams":
            records = self.live_records()
        elif action == "get_vod_streams":
            records = (self.movie(i) for i in range(self.movie_count))
        else:
            records = (self.series(i) for i in range(self.series_count))
        everything = list(records)
        by_category = {}
        for record in everything:
            by_category.setdefault(str(record.get("category_id")), []).append(record)
        result = {"": _json(everything).encode("utf-8")}
        for category, chosen in by_category.items():
            result[category] = _json(chosen).encode("utf-8")
        return result

    def warm(self):
        """Builds every list reply ahead of the first request."""
        for action in ("get_live_streams", "get_vod_streams", "get_series"):
            self._encoded_lists(action)


_LARGE_KINDS_TOPIC = {"Sport": "sport", "News": "news", "Cinema": "cinema", "Kids": "kids"}
