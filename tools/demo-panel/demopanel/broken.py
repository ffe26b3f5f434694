"""Streams that fail on purpose, for the player's error paths.

Each maps a stream id to how its media requests fail:
  "missing" - 404
  "refused" - a redirect to a loopback port where nothing listens
  "html"    - 200 with an HTML page instead of media
  "silent"  - 200 with media headers, then nothing for SILENT_SECONDS
"""

SILENT_SECONDS = 15

BROKEN_LIVE = {34: "missing", 35: "refused", 36: "html", 37: "silent"}

# Movie id -> (failure, title); the catalogue names these titles.
BROKEN_MOVIES = {
    100057: ("missing", "Film Guasto 404"),
    100058: ("refused", "Film Guasto Rifiutato"),
    100059: ("html", "Film Guasto Pagina HTML"),
    100060: ("silent", "Film Guasto Muto 15s"),
}
