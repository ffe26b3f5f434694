"""Which past moments a channel's archive holds, and the start times that
catch-up addresses carry."""

import re
import time

DEFAULT_DAYS = 7
KNOWN_MODES = {"xtream", "append", "default", "shift", "flussonic"}
# A player rounds a programme start down to the minute and builds the
# address a little before the request arrives.
SLACK_SECONDS = 300

_TIMESHIFT_START = re.compile(r"(\d{4})-(\d{1,2})-(\d{1,2}):(\d{1,2})-(\d{1,2})(?:-(\d{1,2}))?")


def _number(value):
    try:
        return int(str(value).strip() or 0)
    except ValueError:
        return 0


def archive_days(channel):
    """The days of archive a channel record offers, or 0 when it has none."""
    mode = str(channel.get("catchup", "")).strip().lower()
    days = _number(channel.get("tv_archive_duration", 0))
    has_archive = (_number(channel.get("tv_archive", 0)) > 0 or days > 0 or mode in KNOWN_MODES
                   or bool(str(channel.get("catchup_source", "")).strip()))
    if not has_archive:
        return 0
    return days if days >= 1 else DEFAULT_DAYS


def inside_archive(channel, start, now):
    """Whether the archive of `channel` holds the moment `start` (seconds)."""
    days = archive_days(channel)
    return days > 0 and now - days * 86400 - SLACK_SECONDS <= start <= now


def parse_timeshift_start(text):
    """Seconds of a local "YYYY-MM-DD:HH-MM" start (seconds optional), or None."""
    match = _TIMESHIFT_START.fullmatch(text)
    if match is None:
        return None
    year, month, day, hour, minute, second = (int(g or 0) for g in match.groups())
    try:
        return int(time.mktime((year, month, day, hour, minute, second, 0, 0, -1)))
    except (OverflowError, ValueError):
        return None


def parse_seconds(text):
    """Unix seconds from a query or path value, or None."""
    text = (text or "").strip()
    return int(text) if text.isdigit() else None
