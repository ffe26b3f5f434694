#!/usr/bin/env python3
"""Self-check of the demo panel: starts it on a free port and checks the
actions, the request log and the faults that the app's tests rely on."""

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

HERE = os.path.dirname(os.path.abspath(__file__))
LOGIN = "username=demo&password=demo-pass"


class PanelProcess:
    def __init__(self, *extra):
        self.directory = tempfile.TemporaryDirectory()
        port_file = os.path.join(self.directory.name, "port")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "demo_panel.py"), "--port", "0",
             "--port-file", port_file, *extra],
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


class ShutdownTests(unittest.TestCase):
    def test_sigterm_ends_cleanly(self):
        panel = PanelProcess()
        self.assertEqual(panel.stop(), 0)


if __name__ == "__main__":
    unittest.main()
