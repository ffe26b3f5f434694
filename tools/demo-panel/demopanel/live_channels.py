"""The hand-made live channels of the small catalogue.

Each row also says how the XMLTV guide describes the channel, so that the
guide covers every way a player can match a channel (see xmltv.py):
  "id"     - an XMLTV channel whose id is the channel's epg_channel_id
  "offset" - like "id", with programme times written in +0200
  "stream" - an XMLTV channel whose id is the stream id
  "name"   - an XMLTV channel found only through its display name
  "ambiguous" - two XMLTV channels whose names normalise alike
  "none"   - nothing in the guide for this channel
"""

LIVE_CATEGORIES = [
    ("1", "Intrattenimento"),
    ("2", "Sport"),
    ("3", "News e Attualità"),
    ("4", "Cinema"),
    ("5", "Bambini"),
]

_ARCHIVE = "{base}/live/{user}/{password}"

# (stream id, name, category, epg_channel_id, xmltv case, xmltv display name, extra members)
SMALL_LIVE = [
    (1, "Rai 1 HD", "1", "rai1.it", "id", "Rai 1", {"tv_archive": 1, "tv_archive_duration": "7"}),
    (2, "Rai 2 HD", "1", "Rai2.it", "id", "Rai 2", {"tv_archive": "1"}),
    (3, "Rai 3 HD", "1", "rai3.it", "id", "Rai 3", {"catchup": "append", "tv_archive_duration": 2}),
    (4, "Canale 5", "1", "canale5.it", "id", "Canale 5", {"tv_archive": 1, "tv_archive_duration": 3}),
    (5, "Italia 1", "1", "italia1.it", "offset", "Italia 1", {}),
    (6, "Rete 4", "1", "", "stream", "Rete Quattro", {}),
    (7, "La7", "1", "la7.it", "id", "La7", {
        "catchup": "default",
        "catchup_source": _ARCHIVE + "/7.ts?utc={{utc}}&lutc={{lutc}}&dur=${{duration}}"}),
    (8, "TV8", "1", "tv8.it", "id", "TV8", {"catchup": "shift", "tv_archive_duration": 3}),
    (9, "Nove", "1", "nove.it", "id", "Nove", {}),
    (10, "Città TV", "1", "", "name", "CITTÀ TV", {}),
    (11, "Real Time", "1", "realtime.it", "id", "Real Time", {}),
    (12, "----- SPORT -----", "2", "", "none", "", {}),
    (13, "Sky Sport 24", "2", "skysport24.it", "id", "Sky Sport 24", {"tv_archive": 1, "tv_archive_duration": 14}),
    (14, "Eurosport 1", "2", "eurosport1.it", "id", "Eurosport 1", {"catchup": "shift"}),
    (15, "Eurosport 2", "2", "", "ambiguous", "Eurosport 2", {}),
    (16, "|IT| Sport 5", "2", "", "name", "Sport 5", {}),
    (17, "Sportitalia", "2", "sportitalia.it", "offset", "Sportitalia", {"tv_archive": 1, "tv_archive_duration": "5"}),
    (18, "Rai Sport HD", "2", "raisport.it", "id", "Rai Sport", {}),
    (19, "Tennis Channel", "2", "missing.epg", "none", "", {}),
    (20, "=== NEWS ===", "3", "", "none", "", {}),
    (21, "Rai News 24", "3", "rainews24.it", "id", "Rai News 24", {
        "catchup": "flussonic", "tv_archive_duration": 5,
        "catchup_source": "{base}/flussonic/{user}/{password}/21/archive-{{utc}}-{{duration}}.ts"}),
    (22, "NewsOne HD", "3", "NewsOne.HD ", "id", "NewsOne HD", {}),
    (23, "TGCOM24", "3", "tgcom24.it", "id", "TGCOM24", {}),
    (24, "Euronews", "3", "", "stream", "Euronews", {}),
    (25, "BBC World News", "3", "bbcworld.uk", "id", "BBC World News", {}),
    (26, "CNN International", "3", "cnn.us", "id", "CNN International", {
        "catchup": "append", "tv_archive_duration": 3,
        "direct_source": _ARCHIVE + "/26.ts"}),
    (27, "- Rai News Extra", "3", "", "none", "", {}),
    (28, "Cine 34 [HD]", "4", "", "name", "CINE 34", {}),
    (29, "Iris", "4", "iris.it", "id", "Iris", {"catchup": "default", "tv_archive_duration": "4"}),
    (30, "Rai Movie", "4", "raimovie.it", "id", "Rai Movie", {"tv_archive": 1}),
    (31, "Paramount Network", "4", "paramount.it", "id", "Paramount Network", {}),
    (32, "Sky Cinema Uno", "4", "skycinema1.it", "offset", "Sky Cinema Uno", {}),
    (33, "Rai Yoyo", "5", "raiyoyo.it", "id", "Rai Yoyo", {
        "catchup": "flussonic",
        "catchup_source": _ARCHIVE.replace("/live/", "/flussonic/")
        + "/33/index-{{start}}-{{duration}}.m3u8"}),
    # Channels 34-37 fail on purpose (see broken.py).
    (34, "Canale Guasto 404", "5", "guasto404.it", "id", "Canale Guasto 404", {}),
    (35, "Canale Guasto Rifiutato", "5", "guastorifiutato.it", "id", "Canale Guasto Rifiutato", {}),
    (36, "Canale Guasto Pagina HTML", "5", "guastohtml.it", "id", "Canale Guasto Pagina HTML", {}),
    (37, "Canale Guasto Muto 15s", "5", "guastomuto.it", "id", "Canale Guasto Muto 15s", {}),
    (38, "K2", "5", "k2.it", "stream", "K2", {}),
]

# A deliberately unusable entry: stream id 0 is dropped by a player.
BROKEN_LIVE = {"num": 0, "name": "Canale rotto", "stream_type": "live", "stream_id": "0",
               "stream_icon": "", "epg_channel_id": "", "category_id": "1"}

# Guide topic of each live category, for programme titles.
CATEGORY_TOPICS = {"1": "general", "2": "sport", "3": "news", "4": "cinema", "5": "kids"}
