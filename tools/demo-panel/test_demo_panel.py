#!/usr/bin/env python3
"""Self-check of the demo panel: starts it on a free port and checks the
actions, the request log and the faults that the app's tests rely on."""

import base64
import calendar
import http.client
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from demopanel import livestream  # noqa: E402
from demopanel.mediafiles import LIVE_SECONDS, LIVE_MUXRATE, MediaFiles  # noqa: E402
from demopanel.server import mask_credentials  # noqa: E402
from demopanel.tsclip import TsClip  # noqa: E402
LOGIN = "username=demo&password=demo-pass"
MEDIA = "demo/demo-pass"
# The media files are made once for every test that needs them.
MEDIA_CACHE = tempfile.TemporaryDirectory(prefix="demo-panel-media-")


class PanelProcess:
    def __init__(self, *extra):
        self.directory = tempfile.TemporaryDirectory()
        port_file = os.path.join(self.directory.name, "port")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "demo_panel.py"), "--port", "0",
             "--port-file", port_file, "--cache-dir", self.directory.name, *extra],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        first_line = self.process.stdout.readline()
        if not first_line.startswith("demo-panel listening on http://127.0.0.1:"):
            raise RuntimeError("panel did not start: " + first_line + self.process.stderr.read())
        with open(port_file) as source:
            ports = source.read().split()
        self.port = int(ports[0])
        self.tls_port = int(ports[1]) if len(ports) > 1 else None
        if first_line.strip() != f"demo-panel listening on http://127.0.0.1:{self.port}":
            raise RuntimeError("port file and banner disagree")

    def stop(self):
        self.process.terminate()
        code = self.process.wait(timeout=10)
        self.process.stdout.close()
        self.process.stderr.close()
        self.directory.cleanup()
        return code


class PanelTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.panel = PanelProcess()

    @classmethod
    def tearDownClass(cls):
        cls.panel.stop()

    def get(self, target, headers=None):
        """(status, headers, body) of one GET, without following redirects."""
        # Generous: the first request of a kind of media makes its file.
        connection = http.client.HTTPConnection("127.0.0.1", self.panel.port, timeout=60)
        try:
            connection.request("GET", target, headers=headers or {})
            reply = connection.getresponse()
            return reply.status, reply, reply.read()
        finally:
            connection.close()

    def api(self, query, prefix=""):
        status, reply, body = self.get(f"{prefix}/player_api.php?{LOGIN}&{query}")
        self.assertEqual(status, 200)
        return json.loads(body)


class ApiTests(PanelTestCase):
    def test_account_info_with_and_without_action(self):
        for query in ("action=get_account_info", ""):
            with self.subTest(query=query):
                reply = self.api(query)
                info = reply["user_info"]
                self.assertEqual(info["auth"], 1)
                ahead = int(info["exp_date"]) - time.time()
                self.assertTrue(360 * 86400 < ahead < 366 * 86400, ahead)
                self.assertIn("server_info", reply)

    def test_wrong_login(self):
        status, _, body = self.get("/player_api.php?username=demo&password=nope&action=get_series")
        self.assertEqual((status, json.loads(body)), (200, {"user_info": {"auth": 0}}))
        status, _, _ = self.get("/live/demo/nope/1.ts")
        self.assertEqual(status, 401)

    def test_lists_and_category_filter(self):
        cases = [("get_live_streams", "get_live_categories", "stream_id", 35),
                 ("get_vod_streams", "get_vod_categories", "stream_id", 60),
                 ("get_series", "get_series_categories", "series_id", 25)]
        for action, categories_action, id_key, at_least in cases:
            with self.subTest(action=action):
                records = self.api(f"action={action}")
                self.assertGreaterEqual(len(records), at_least)
                categories = self.api(f"action={categories_action}")
                ids = {c["category_id"] for c in categories}
                self.assertTrue(all(str(r["category_id"]) in ids for r in records))
                chosen = categories[1]["category_id"]
                filtered = self.api(f"action={action}&category_id={chosen}")
                expected = [r[id_key] for r in records if str(r["category_id"]) == chosen]
                self.assertTrue(expected)
                self.assertEqual([r[id_key] for r in filtered], expected)

    def test_guest_login_sees_the_first_category_of_each_list(self):
        guest = "username=ospite&password=ospite-pass"
        for action, categories_action in (("get_live_streams", "get_live_categories"),
                                          ("get_vod_streams", "get_vod_categories"),
                                          ("get_series", "get_series_categories")):
            with self.subTest(action=action):
                status, _, body = self.get(f"/player_api.php?{guest}&action={action}")
                self.assertEqual(status, 200)
                records = json.loads(body)
                first = self.api(f"action={categories_action}")[0]["category_id"]
                self.assertTrue(records)
                self.assertTrue(all(str(r["category_id"]) == first for r in records))
                self.assertLess(len(records), len(self.api(f"action={action}")))
        status, _, body = self.get(f"/player_api.php?{guest}")
        self.assertEqual(json.loads(body)["user_info"]["username"], "ospite")
        # Media paths accept the guest too: an unknown id is 404, not 401.
        self.assertEqual(self.get("/live/ospite/ospite-pass/999999.ts")[0], 404)

    def test_catchup_modes_and_varied_shapes(self):
        live = self.api("action=get_live_streams")
        modes = {c.get("catchup") for c in live}
        self.assertTrue({"append", "shift", "default", "flussonic"} <= modes)
        self.assertTrue(any(int(c["tv_archive"] or 0) >= 1 for c in live))
        self.assertTrue(any(isinstance(c["stream_id"], str) for c in live))
        movies = self.api("action=get_vod_streams")
        ratings = {m["rating"] for m in movies}
        self.assertIn("N/A", ratings)
        self.assertTrue(any("," in str(r) for r in ratings))

    def test_icons_are_png(self):
        live = self.api("action=get_live_streams")
        icon = next(c["stream_icon"] for c in live if c["stream_icon"])
        status, reply, body = self.get(icon.split(str(self.panel.port), 1)[1])
        self.assertEqual((status, reply.getheader("Content-Type")), (200, "image/png"))
        self.assertTrue(body.startswith(b"\x89PNG\r\n\x1a\n"))

    def test_request_log_records_and_clears(self):
        self.get("/_requests?clear=1")
        self.get(f"/player_api.php?{LOGIN}&action=get_vod_categories",
                 headers={"User-Agent": "VLC/3.0.20 LibVLC/3.0.20", "Referer": "http://x/"})
        _, _, body = self.get("/_requests?clear=1")
        entries = json.loads(body)
        self.assertEqual(len(entries), 1)
        entry = entries[0]
        self.assertEqual((entry["method"], entry["path"]), ("GET", "/player_api.php"))
        self.assertIn("action=get_vod_categories", entry["query"])
        self.assertEqual(entry["headers"]["User-Agent"], "VLC/3.0.20 LibVLC/3.0.20")
        self.assertEqual(entry["headers"]["Referer"], "http://x/")
        _, _, body = self.get("/_requests")
        self.assertEqual(json.loads(body), [])


class FaultTests(PanelTestCase):
    def test_status_and_rate_limit(self):
        status, _, _ = self.get(f"/fault/status=503/player_api.php?{LOGIN}")
        self.assertEqual(status, 503)
        status, reply, _ = self.get(f"/fault/ratelimit=1/player_api.php?{LOGIN}")
        self.assertEqual(status, 429)
        self.assertTrue(reply.getheader("Retry-After"))

    def test_fault_limited_to_one_action(self):
        prefix = "/fault/action=get_vod_streams,status=404"
        status, _, _ = self.get(f"{prefix}/player_api.php?{LOGIN}&action=get_vod_streams")
        self.assertEqual(status, 404)
        self.assertIsInstance(self.api("action=get_live_categories", prefix=prefix), list)

    def test_fault_limited_to_several_actions(self):
        prefix = "/fault/action=get_short_epg+xmltv,status=404"
        for path in (f"/player_api.php?{LOGIN}&action=get_short_epg&stream_id=1", f"/xmltv.php?{LOGIN}"):
            self.assertEqual(self.get(prefix + path)[0], 404)
        self.assertIsInstance(self.api("action=get_simple_data_table&stream_id=1", prefix=prefix), dict)

    def test_body_replacements(self):
        cases = [
            ("invalid-json", "application/json", None),
            ("html", "text/html; charset=utf-8", None),
            ("latin1", "application/json; charset=ISO-8859-1", "iso-8859-1"),
            ("latin1-nocharset", "application/json", "iso-8859-1"),
            ("latin1-textplain", "text/plain", "iso-8859-1"),
        ]
        for kind, content_type, encoding in cases:
            with self.subTest(kind=kind):
                status, reply, body = self.get(f"/fault/body={kind}/player_api.php?{LOGIN}")
                self.assertEqual((status, reply.getheader("Content-Type")), (200, content_type))
                if encoding is None:
                    self.assertRaises(ValueError, json.loads, body)
                    continue
                self.assertRaises(UnicodeDecodeError, body.decode, "utf-8")
                text = body.decode(encoding)
                self.assertIn("è", text)
                self.assertEqual(json.loads(text)["user_info"]["auth"], 1)
        _, _, body = self.get(f"/fault/body=invalid-json/player_api.php?{LOGIN}")
        self.assertEqual(len(body.decode("ascii")), 500)

    def test_utf8_quirks_keep_the_text(self):
        _, _, plain = self.get(f"/player_api.php?{LOGIN}&action=get_live_categories")
        cases = [("utf8-bom", "get_live_categories", "application/json", b"\xef\xbb\xbf" + plain),
                 ("charset-utf8", "get_live_categories", "application/json; charset=utf8", plain)]
        for kind, action, content_type, expected in cases:
            with self.subTest(kind=kind):
                status, reply, body = self.get(f"/fault/body={kind}/player_api.php?{LOGIN}&action={action}")
                self.assertEqual((status, reply.getheader("Content-Type")), (200, content_type))
                self.assertEqual(body, expected)
        _, _, document = self.get(f"/xmltv.php?{LOGIN}")
        status, reply, body = self.get(f"/fault/body=xml-nocharset,action=xmltv/xmltv.php?{LOGIN}")
        self.assertEqual((status, reply.getheader("Content-Type")), (200, "text/xml"))
        self.assertEqual(body, document)
        self.assertTrue(body.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'))

    def test_truncated_body(self):
        # http.client notices that fewer bytes came than announced.
        connection = http.client.HTTPConnection("127.0.0.1", self.panel.port, timeout=10)
        connection.request("GET", f"/fault/truncate=1/player_api.php?{LOGIN}&action=get_vod_streams")
        reply = connection.getresponse()
        self.assertEqual(reply.status, 200)
        self.assertRaises(http.client.IncompleteRead, reply.read)
        connection.close()

    def test_reset_drip_and_pad(self):
        target = f"/player_api.php?{LOGIN}&action=get_live_categories"
        _, _, whole = self.get(target)
        connection = http.client.HTTPConnection("127.0.0.1", self.panel.port, timeout=10)
        connection.request("GET", "/fault/reset=1" + target)
        reply = connection.getresponse()
        self.assertEqual(reply.status, 200)
        self.assertRaises((ConnectionResetError, http.client.IncompleteRead), reply.read)
        connection.close()
        started = time.monotonic()
        connection = http.client.HTTPConnection("127.0.0.1", self.panel.port, timeout=10)
        connection.request("GET", "/fault/drip=0.2" + target)
        reply = connection.getresponse()
        self.assertEqual(reply.read(3), whole[:3])
        self.assertGreaterEqual(time.monotonic() - started, 0.4)
        connection.close()
        status, reply, body = self.get("/fault/pad=2" + target)
        self.assertEqual(int(reply.getheader("Content-Length")), len(whole) + (2 << 20))
        self.assertEqual(json.loads(body), json.loads(whole))

    def test_redirect_chain_then_real_answer(self):
        target = f"/fault/redirect=2/player_api.php?{LOGIN}&action=get_live_categories"
        hops = 0
        while True:
            status, reply, body = self.get(target)
            if status != 302:
                break
            hops += 1
            target = reply.getheader("Location").split(str(self.panel.port), 1)[1]
        self.assertEqual((hops, status), (2, 200))
        self.assertIsInstance(json.loads(body), list)
        # urllib follows the chain on its own too.
        url = f"http://127.0.0.1:{self.panel.port}/fault/redirect=3/player_api.php?{LOGIN}"
        with urllib.request.urlopen(url, timeout=10) as reply:
            self.assertEqual(json.load(reply)["user_info"]["auth"], 1)

    def test_delay_and_stall_take_their_time(self):
        for spec in ("delay=0.4", "stall=0.4"):
            with self.subTest(spec=spec):
                started = time.monotonic()
                reply = self.api("action=get_live_categories", prefix=f"/fault/{spec}")
                self.assertGreaterEqual(time.monotonic() - started, 0.4)
                self.assertIsInstance(reply, list)

    def test_unknown_fault_is_rejected(self):
        status, _, _ = self.get(f"/fault/explode=1/player_api.php?{LOGIN}")
        self.assertEqual(status, 400)


def _b64(text):
    return base64.b64decode(text, validate=True).decode("utf-8")


def _xmltv_seconds(text):
    digits, _, offset = text.partition(" ")
    seconds = calendar.timegm(time.strptime(digits, "%Y%m%d%H%M%S"))
    sign = -1 if offset.startswith("+") else 1
    return seconds + sign * (int(offset[1:3]) * 3600 + int(offset[3:5]) * 60)


class GuideTests(PanelTestCase):
    def test_short_epg_starts_with_the_programme_on_air(self):
        listings = self.api("action=get_short_epg&stream_id=1&limit=3")["epg_listings"]
        self.assertEqual(len(listings), 3)
        now = time.time()
        first = listings[0]
        self.assertLessEqual(int(first["start_timestamp"]), now)
        self.assertGreater(int(first["stop_timestamp"]), now)
        self.assertTrue(_b64(first["title"]))
        stops = [int(item["stop_timestamp"]) for item in listings]
        self.assertEqual(stops, sorted(stops))

    def test_simple_tables_cover_the_archive_and_vary_in_shape(self):
        now = time.time()
        table = self.api("action=get_simple_data_table&stream_id=1")["epg_listings"]
        self.assertLess(int(table[0]["start_timestamp"]), now - 13 * 86400)
        self.assertGreater(int(table[-1]["stop_timestamp"]), now + 0.9 * 86400)
        self.assertEqual(sum(item["now_playing"] for item in table), 1)
        # Channel 6 lists its guide only under the older action name.
        self.assertEqual(self.api("action=get_simple_data_table&stream_id=6")["epg_listings"], [])
        self.assertTrue(self.api("action=get_simple_date_table&stream_id=6")["epg_listings"])
        # Channel 2 gives numeric timestamps and no formatted times.
        entry = self.api("action=get_short_epg&stream_id=2&limit=1")["epg_listings"][0]
        self.assertNotIn("start", entry)
        self.assertIsInstance(entry["start_timestamp"], int)

    def test_vod_info_shapes(self):
        cases = [  # (movie id, where the plot is, Base64?)
            (100001, ("info", "plot"), True),
            (100002, ("info", "plot"), False),
            (100003, ("movie_data", "description"), False),
            (100004, ("movie_data", "plot"), True),
        ]
        for movie_id, (member, key), encoded in cases:
            with self.subTest(movie_id=movie_id):
                reply = self.api(f"action=get_vod_info&vod_id={movie_id}")
                plot = reply[member][key]
                self.assertIn("verità", _b64(plot) if encoded else plot)
        self.assertEqual(self.api("action=get_vod_info&vod_id=100002")["info"]["genre"][0],
                         "Commedia")
        self.assertEqual(self.api("action=get_vod_info&vod_id=100004")["info"], [])

    def test_series_info_shapes_hold_every_episode_once(self):
        for series_id in range(400001, 400005):
            with self.subTest(series_id=series_id):
                reply = self.api(f"action=get_series_info&series_id={series_id}")
                episodes = reply["episodes"]
                if isinstance(episodes, dict):
                    seasons = list(episodes)
                    episodes = [e for value in episodes.values()
                                for e in (value.values() if isinstance(value, dict) else value)]
                    self.assertTrue(all(key.strip("SeasonS ").isdigit() for key in seasons))
                expected = sum(s["episode_count"] for s in reply["seasons"])
                ids = {str(e.get("id", e.get("stream_id"))) for e in episodes}
                self.assertEqual(len(ids), expected)
                self.assertTrue(reply["info"]["plot"])

    def test_xmltv_has_every_matching_case(self):
        status, reply, body = self.get(f"/xmltv.php?{LOGIN}")
        self.assertEqual((status, reply.getheader("Content-Type")), (200, "text/xml; charset=utf-8"))
        root = ElementTree.fromstring(body)
        names = {}
        for channel in root.iter("channel"):
            shown = [d.text for d in channel.findall("display-name") if d.text]
            names[channel.get("id")] = shown[0]
        self.assertIn("rai1.it", names)       # by epg_channel_id
        self.assertIn("newsone.hd", names)    # id 'NewsOne.HD ' on the live side
        self.assertIn("6", names)             # by stream id
        self.assertIn("CINE 34", names.values())  # by display name only
        normalised = ["".join(c for c in n.lower() if c.isalnum()) for n in names.values()]
        self.assertEqual(normalised.count("eurosport2"), 2)  # ambiguous
        now = time.time()
        on_air = [p for p in root.iter("programme") if p.get("channel") == "rai1.it"
                  and _xmltv_seconds(p.get("start")) <= now < _xmltv_seconds(p.get("stop"))]
        self.assertEqual(len(on_air), 1)
        shifted = [p.get("start") for p in root.iter("programme") if p.get("channel") == "italia1.it"]
        self.assertTrue(shifted and all(s.endswith(" +0200") for s in shifted))
        # The +0200 times describe the same instants as the JSON guide.
        table = self.api("action=get_simple_data_table&stream_id=5")["epg_listings"]
        json_starts = {int(item["start_timestamp"]) for item in table}
        xml_starts = {_xmltv_seconds(s) for s in shifted}
        self.assertTrue(json_starts <= xml_starts)


def _probe(source):
    """ffprobe's streams and packets of a file or URL."""
    result = subprocess.run(
        ["ffprobe", "-v", "error", "-of", "json", "-show_streams", "-show_packets", source],
        capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"ffprobe failed on {source}: {result.stderr}")
    return json.loads(result.stdout)


def _kinds(probe):
    return [(s["codec_type"], s["codec_name"], s.get("tags", {}).get("language"))
            for s in probe["streams"]]


def _timeshift_start(seconds):
    return time.strftime("%Y-%m-%d:%H-%M", time.localtime(seconds))


class MediaTests(PanelTestCase):
    @classmethod
    def setUpClass(cls):
        cls.panel = PanelProcess("--cache-dir", MEDIA_CACHE.name)

    def url(self, path):
        return f"http://127.0.0.1:{self.panel.port}{path}"

    def read_for(self, path, seconds):
        """(status, content type, body bytes received within `seconds` after
        the headers) of a reply that may not end."""
        with socket.create_connection(("127.0.0.1", self.panel.port), timeout=30) as sock:
            sock.sendall(f"GET {path} HTTP/1.1\r\nHost: demo\r\n\r\n".encode("ascii"))
            received = b""
            while b"\r\n\r\n" not in received:
                received += sock.recv(65536)
            head, _, body = received.partition(b"\r\n\r\n")
            deadline = time.monotonic() + seconds
            while (left := deadline - time.monotonic()) > 0:
                sock.settimeout(left)
                try:
                    chunk = sock.recv(65536)
                except socket.timeout:
                    break
                if not chunk:
                    break
                body += chunk
        lines = head.decode("latin-1").split("\r\n")
        fields = dict(line.split(": ", 1) for line in lines[1:])
        return int(lines[0].split()[1]), fields.get("Content-Type"), body

    def test_live_ts_is_mpegts_at_real_time_pace(self):
        status, content_type, data = self.read_for(f"/live/{MEDIA}/4.ts", 2.0)
        self.assertEqual((status, content_type), (200, "video/mp2t"))
        rate = LIVE_MUXRATE / 8
        sent_seconds = len(data) / rate - livestream.BURST_SECONDS
        self.assertTrue(1.0 < sent_seconds < 3.5, sent_seconds)
        with tempfile.NamedTemporaryFile(suffix=".ts") as chunk:
            chunk.write(data)
            chunk.flush()
            kinds = {kind[:2] for kind in _kinds(_probe(chunk.name))}
        self.assertEqual(kinds, {("video", "h264"), ("audio", "aac")})

    def test_live_hls_playlist_follows_wall_time_and_serves_segments(self):
        status, reply, body = self.get(f"/live/{MEDIA}/3.m3u8")
        self.assertEqual((status, reply.getheader("Content-Type")),
                         (200, "application/vnd.apple.mpegurl"))
        lines = body.decode("ascii").splitlines()
        self.assertNotIn("#EXT-X-ENDLIST", lines)
        sequence = int(next(line for line in lines if line.startswith("#EXT-X-MEDIA-SEQUENCE:"))
                       .split(":")[1])
        newest = sequence + livestream.PLAYLIST_SEGMENTS - 1
        self.assertLessEqual(abs(newest - (time.time() // 2 - 1)), 1)
        uris = [line for line in lines if line and not line.startswith("#")]
        self.assertEqual(len(uris), livestream.PLAYLIST_SEGMENTS)
        probe = _probe(self.url(f"/live/{MEDIA}/{uris[-1]}"))
        self.assertIn(("video", "h264", None), [k[:2] + (None,) for k in _kinds(probe)])

    def test_movies_and_episodes_carry_two_audio_tracks_and_subtitles(self):
        cases = [("/movie", 100001, "mp4", "mov_text"), ("/movie", 100003, "mkv", "subrip"),
                 ("/series", 1000021, "mp4", "mov_text"), ("/series", 1000022, "mkv", "subrip")]
        for kind, ident, container, subtitle in cases:
            with self.subTest(ident=ident, container=container):
                probe = _probe(self.url(f"{kind}/{MEDIA}/{ident}.{container}"))
                streams = [k for k in _kinds(probe)]
                self.assertEqual(streams[0][:2], ("video", "h264"))
                self.assertEqual(streams[1:], [("audio", "aac", "ita"), ("audio", "aac", "eng"),
                                               ("subtitle", subtitle, "ita")])
        missing = [f"/movie/{MEDIA}/99.mp4", f"/series/{MEDIA}/1000099.mp4",
                   f"/series/{MEDIA}/1000021.avi", f"/movie/{MEDIA}/200001.mp4"]
        for path in missing:
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], 404)

    def test_catalogue_containers_are_served_ones(self):
        movies = self.api("action=get_vod_streams")
        self.assertEqual({m["container_extension"] for m in movies}, {"mp4", "mkv", ""})

    def test_range_requests(self):
        path = f"/movie/{MEDIA}/100002.mp4"
        status, reply, whole = self.get(path)
        self.assertEqual((status, reply.getheader("Accept-Ranges")), (200, "bytes"))
        size = len(whole)
        cases = [("bytes=100-199", 206, f"bytes 100-199/{size}", whole[100:200]),
                 (f"bytes={size - 10}-", 206, f"bytes {size - 10}-{size - 1}/{size}", whole[-10:]),
                 ("bytes=-50", 206, f"bytes {size - 50}-{size - 1}/{size}", whole[-50:]),
                 (f"bytes={size}-", 416, f"bytes */{size}", b"")]
        for header, expected_status, content_range, expected_body in cases:
            with self.subTest(range=header):
                status, reply, body = self.get(path, headers={"Range": header})
                self.assertEqual((status, reply.getheader("Content-Range")),
                                 (expected_status, content_range))
                self.assertEqual(body, expected_body)

    def test_catchup_inside_and_outside_the_archive(self):
        now = int(time.time())
        hours_ago, days_ago = now - 2 * 3600, now - 10 * 86400
        encoded = _timeshift_start(hours_ago).replace(":", "%3A")
        cases = [  # (path, status, content type)
            (f"/timeshift/{MEDIA}/60/{_timeshift_start(hours_ago)}/1.ts", 200, "video/mp2t"),
            (f"/timeshift/{MEDIA}/60/{encoded}/1.ts", 200, "video/mp2t"),
            (f"/timeshift/{MEDIA}/60/{_timeshift_start(hours_ago)}/1.m3u8", 200,
             "application/vnd.apple.mpegurl"),
            (f"/timeshift/{MEDIA}/60/{_timeshift_start(days_ago)}/1.ts", 404, None),  # 7 days
            (f"/timeshift/{MEDIA}/60/{_timeshift_start(days_ago)}/13.ts", 200, "video/mp2t"),
            (f"/timeshift/{MEDIA}/60/{_timeshift_start(hours_ago)}/5.ts", 404, None),  # none
            (f"/timeshift/{MEDIA}/60/{_timeshift_start(now + 3600)}/1.ts", 404, None),
            (f"/live/{MEDIA}/7.ts?utc={hours_ago}&lutc={now}&dur=3600", 200, "video/mp2t"),
            (f"/live/{MEDIA}/1.ts?utc={hours_ago}&lutc={now}&duration=3600", 200, "video/mp2t"),
            (f"/live/{MEDIA}/3.ts?utc={days_ago}&lutc={now}", 404, None),  # 2 days
            (f"/flussonic/{MEDIA}/21/archive-{hours_ago}-3600.ts", 200, "video/mp2t"),
            (f"/flussonic/{MEDIA}/33/index-{hours_ago}-3600.m3u8", 200,
             "application/vnd.apple.mpegurl"),
        ]
        for path, expected_status, content_type in cases:
            with self.subTest(path=path):
                status, reply, body = self.get(path)
                self.assertEqual(status, expected_status)
                if content_type is not None:
                    self.assertEqual(reply.getheader("Content-Type"), content_type)
                if content_type == "application/vnd.apple.mpegurl":
                    self.assertTrue(body.rstrip().endswith(b"#EXT-X-ENDLIST"))
                    segment = body.decode().splitlines()[-2]
                    self.assertEqual(self.get(path.rsplit("/", 1)[0] + "/" + segment)[0], 200)

    def test_broken_streams(self):
        for kind, ident in (("live", 34), ("movie", 100057)):
            with self.subTest(kind=kind, failure="missing"):
                self.assertEqual(self.get(f"/{kind}/{MEDIA}/{ident}.ts")[0], 404)
        for kind, ident in (("live", 35), ("movie", 100058)):
            with self.subTest(kind=kind, failure="refused"):
                status, reply, _ = self.get(f"/{kind}/{MEDIA}/{ident}.mp4"
                                            if kind == "movie" else f"/{kind}/{MEDIA}/{ident}.ts")
                self.assertEqual(status, 302)
                port = int(reply.getheader("Location").split(":")[2].split("/")[0])
                with self.assertRaises(ConnectionRefusedError):
                    socket.create_connection(("127.0.0.1", port), timeout=2)
        for path in (f"/live/{MEDIA}/36.ts", f"/movie/{MEDIA}/100059.mkv"):
            with self.subTest(path=path, failure="html"):
                status, reply, body = self.get(path)
                self.assertEqual((status, reply.getheader("Content-Type")),
                                 (200, "text/html; charset=utf-8"))
                self.assertIn(b"<html>", body)
        for path in (f"/live/{MEDIA}/37.ts", f"/movie/{MEDIA}/100060.mp4"):
            with self.subTest(path=path, failure="silent"):
                status, _, data = self.read_for(path, 1.0)
                self.assertEqual((status, data), (200, b""))
        names = {c["stream_id"]: c["name"] for c in self.api("action=get_live_streams")}
        self.assertEqual(names[34], "Canale Guasto 404")

    def test_media_faults_spare_the_api(self):
        now = int(time.time())
        start = _timeshift_start(now - 3600)
        cases = [("action=media,status=503", f"/movie/{MEDIA}/100001.mp4", 503),
                 ("action=media,status=503", f"/player_api.php?{LOGIN}", 200),
                 ("action=timeshift,status=404", f"/timeshift/{MEDIA}/60/{start}/1.ts", 404),
                 ("action=timeshift,status=404",
                  f"/live/{MEDIA}/1.ts?utc={now - 3600}&lutc={now}", 200)]
        for spec, path, expected in cases:
            with self.subTest(spec=spec, path=path):
                self.assertEqual(self.get(f"/fault/{spec}{path}")[0], expected)

    def test_download_faults(self):
        _, whole, body = self.get(f"/movie/{MEDIA}/100001.mp4")
        with self.subTest(fault="nolength"):
            status, reply, data = self.get(f"/fault/nolength=1/movie/{MEDIA}/100001.mp4")
            self.assertEqual((status, reply.getheader("Content-Length"), data), (200, None, body))
        with self.subTest(fault="bulk"):
            status, reply, data = self.get(f"/fault/bulk=3/movie/{MEDIA}/100001.mp4")
            self.assertEqual((status, reply.getheader("Content-Length"), len(data)),
                             (200, str(3 << 20), 3 << 20))
        with self.subTest(fault="extension"):
            movies = self.api("action=get_vod_streams", prefix="/fault/extension=..%2Fx")
            self.assertEqual({m["container_extension"] for m in movies}, {"../x"})
            self.assertEqual(len(movies), 60)

    def test_media_requests_are_logged_with_their_headers(self):
        self.get("/_requests?clear=1")
        headers = {"User-Agent": "VLC/3.0.20 LibVLC/3.0.20", "Referer": "http://127.0.0.1/"}
        self.get(f"/movie/{MEDIA}/100001.mp4", headers={**headers, "Range": "bytes=0-0"})
        entries = json.loads(self.get("/_requests?clear=1")[2])
        self.assertEqual([(e["path"], e["headers"]["User-Agent"], e["headers"]["Referer"])
                          for e in entries],
                         [(f"/movie/{MEDIA}/100001.mp4", headers["User-Agent"],
                           headers["Referer"])])
        self.assertEqual(entries[0]["media"], {"target": "/movie/demo/***/100001.mp4",
                                               "user_agent": headers["User-Agent"],
                                               "referer": headers["Referer"]})


class LiveLoopTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.clip = MediaFiles(MEDIA_CACHE.name).live_loop(0)

    def probe_steps(self, data):
        """(demuxer warnings, {kind: set of PTS steps between packets})."""
        with tempfile.NamedTemporaryFile(suffix=".ts") as sink:
            sink.write(data)
            sink.flush()
            result = subprocess.run(
                ["ffprobe", "-v", "warning", "-of", "csv=p=0",
                 "-show_entries", "packet=codec_type,pts", sink.name],
                capture_output=True, text=True, timeout=60)
        times = {}
        for line in result.stdout.split():
            kind, pts = line.split(",")[:2]
            times.setdefault(kind, []).append(int(pts))
        return result.stderr.strip(), {kind: {b - a for a, b in zip(pts, pts[1:])}
                                       for kind, pts in times.items()}

    def test_loops_and_segments_join_without_a_time_jump(self):
        count = len(self.clip.segments)
        self.assertEqual(count, LIVE_SECONDS // 2)
        joined = [("loops", self.clip.loop(0) + self.clip.loop(1)),
                  ("segments", b"".join(self.clip.segment(n)
                                        for n in range(10**6 * count - 2, 10**6 * count + 2)))]
        for name, data in joined:
            with self.subTest(name):
                warnings, steps = self.probe_steps(data)
                self.assertEqual(warnings, "")
                # 25 frames and 48000/1024 AAC frames a second, in 90 kHz ticks.
                self.assertEqual(steps, {"video": {3600}, "audio": {1920}})

    def test_playlist_slides_one_segment_per_segment_length(self):
        first = livestream.live_playlist(self.clip, str, 1000.0).decode().splitlines()
        later = livestream.live_playlist(self.clip, str, 1002.0).decode().splitlines()
        self.assertEqual(first[3], "#EXT-X-MEDIA-SEQUENCE:495")
        self.assertEqual(later[3], "#EXT-X-MEDIA-SEQUENCE:496")
        self.assertEqual(first[-1], "499")
        self.assertEqual(first[6:], later[4:-2])


class MaskTests(unittest.TestCase):
    def test_password_never_printed(self):
        cases = [
            ("/live/demo/demo-pass/1.ts", "", "/live/demo/***/1.ts"),
            ("/fault/delay=1/movie/demo/demo-pass/100001.mp4", "",
             "/fault/delay=1/movie/demo/***/100001.mp4"),
            ("/timeshift/demo/demo-pass/60/2024-05-01:20-00/1.ts", "",
             "/timeshift/demo/***/60/2024-05-01:20-00/1.ts"),
            ("/live/demo/demo-pass/7.ts", "utc=1&password=demo-pass",
             "/live/demo/***/7.ts?utc=1&password=***"),
        ]
        for target, query, expected in cases:
            with self.subTest(target=target):
                self.assertEqual(mask_credentials(target, query), expected)


class TlsTests(unittest.TestCase):
    def test_https_side_redirects_to_plain_http(self):
        with tempfile.TemporaryDirectory(prefix="demo-panel-tls-") as tls_dir:
            panel = PanelProcess("--tls-dir", tls_dir)
            try:
                self.assertIsNotNone(panel.tls_port)
                context = ssl.create_default_context(cafile=os.path.join(tls_dir, "cert.pem"))
                connection = http.client.HTTPSConnection("127.0.0.1", panel.tls_port, timeout=30, context=context)
                connection.request("GET", f"/player_api.php?{LOGIN}")
                reply = connection.getresponse()
                self.assertEqual(json.loads(reply.read())["user_info"]["auth"], 1)
                connection.request("GET", f"/fault/redirect=1/player_api.php?{LOGIN}")
                reply = connection.getresponse()
                reply.read()
                self.assertEqual(reply.status, 302)
                self.assertEqual(reply.getheader("Location"),
                                 f"http://127.0.0.1:{panel.port}/player_api.php?{LOGIN}")
                connection.close()
            finally:
                self.assertEqual(panel.stop(), 0)


class ShutdownTests(unittest.TestCase):
    def test_sigterm_ends_cleanly(self):
        panel = PanelProcess()
        self.assertEqual(panel.stop(), 0)


if __name__ == "__main__":
    unittest.main()
