"""The log of received requests that tests read through GET /_requests."""

import json
import threading


class RequestLog:
    def __init__(self):
        self._entries = []
        self._lock = threading.Lock()

    def add(self, method, path, raw_query, headers, media=None):
        """`media`, for media requests: what the panel prints of them (the
        target with the password masked, User-Agent, Referer)."""
        merged = {}
        for name, value in headers.items():
            merged[name] = f"{merged[name]}, {value}" if name in merged else value
        entry = {"method": method, "path": path, "query": raw_query, "headers": merged}
        if media is not None:
            entry["media"] = media
        with self._lock:
            self._entries.append(entry)

    def encoded(self, clear):
        with self._lock:
            entries = self._entries
            if clear:
                self._entries = []
            return json.dumps(entries, ensure_ascii=False).encode("utf-8")
