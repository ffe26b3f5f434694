"""The log of received requests that tests read through GET /_requests."""

import json
import threading


class RequestLog:
    def __init__(self):
        self._entries = []
        self._lock = threading.Lock()

    def add(self, method, path, raw_query, headers):
        merged = {}
        for name, value in headers.items():
            merged[name] = f"{merged[name]}, {value}" if name in merged else value
        entry = {"method": method, "path": path, "query": raw_query, "headers": merged}
        with self._lock:
            self._entries.append(entry)

    def encoded(self, clear):
        with self._lock:
            entries = self._entries
            if clear:
                self._entries = []
            return json.dumps(entries, ensure_ascii=False).encode("utf-8")
