"""The actions of /player_api.php."""

import json
import time

from .catalogue import ADDED_BASE, PASSWORD, USERNAME

STREAM_ACTIONS = {"get_live_streams", "get_vod_streams", "get_series"}
LIST_ACTIONS = {"get_live_categories", "get_vod_categories", "get_series_categories"} | STREAM_ACTIONS

# A second account on the same panel. Its stream lists hold only the first
# category of each kind, so a client that mixes two profiles' lists shows it.
GUEST_USERNAME = "ospite"
GUEST_PASSWORD = "ospite-pass"
_LOGINS = {USERNAME: PASSWORD, GUEST_USERNAME: GUEST_PASSWORD}

WRONG_LOGIN = json.dumps({"user_info": {"auth": 0}}).encode("utf-8")


def credentials_ok(username, password):
    return username in _LOGINS and _LOGINS[username] == password


def account_info(now, host, port, username=USERNAME):
    """The account reply: expires about a year from today (whole days, so the
    value stays the same all day)."""
    day = int(now) // 86400 * 86400
    return {
        "user_info": {
            "username": username, "password": _LOGINS[username],
            "message": "Benvenuto! L'abbonamento è attivo, perché la città non dorme mai.",
            "auth": 1, "status": "Active", "exp_date": str(day + 365 * 86400),
            "is_trial": "0", "active_cons": "0", "created_at": str(ADDED_BASE),
            "max_connections": "1", "allowed_output_formats": ["m3u8", "ts"],
        },
        "server_info": {
            "url": host, "port": str(port), "https_port": "443",
            "server_protocol": "http", "rtmp_port": "8880", "timezone": "Europe/Rome",
            "timestamp_now": int(now),
            "time_now": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(now)),
        },
    }


class PlayerApi:
    """Answers one /player_api.php query (already authenticated) with the
    encoded JSON body."""

    def __init__(self, catalogue, host, port, extra_actions=None):
        self.catalogue = catalogue
        self.host = host
        self.port = port
        # action name -> function(query) returning a JSON value; the guide and
        # detail actions register here.
        self.extra_actions = dict(extra_actions or {})

    def answer(self, action, query):
        username = query.get("username", USERNAME)
        if action in ("", "get_account_info"):
            return _encode(account_info(time.time(), self.host, self.port, username))
        if action in LIST_ACTIONS:
            category = query.get("category_id", "").strip()
            if action in STREAM_ACTIONS and username == GUEST_USERNAME and not category:
                category = self.catalogue.first_category_id(action)
            return self.catalogue.list_bytes(action, category)
        handler = self.extra_actions.get(action)
        if handler is not None:
            return _encode(handler(query))
        # Real panels answer an unknown action with an empty list.
        return b"[]"


def _encode(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
