#!/usr/bin/env python3
"""Self-check of the demo panel: starts it on a free port and checks the
actions, the request log and the faults that the app's tests rely on."""

import base64
import calendar
import http.client
import json
import os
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
from demopanel.server import mask_credentials  # noqa: E402
LOGIN = "username=demo&password=demo-pass"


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
            self.port = int(source.read())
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
        connection = http.client.HTTPConnection("127.0.0.1", self.panel.port, timeout=10)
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

    def test_truncated_body(self):
        # http.client notices that fewer bytes came than announced.
        connection = http.client.HTTPConnection("127.0.0.1", self.panel.port, timeout=10)
        connection.request("GET", f"/fault/truncate=1/player_api.php?{LOGIN}&action=get_vod_streams")
        reply = connection.getresponse()
        self.assertEqual(reply.status, 200)
        self.assertRaises(http.client.IncompleteRead, reply.read)
        connection.close()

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


class ShutdownTests(unittest.TestCase):
    def test_sigterm_ends_cleanly(self):
        panel = PanelProcess()
        self.assertEqual(panel.stop(), 0)


if __name__ == "__main__":
    unittest.main()
