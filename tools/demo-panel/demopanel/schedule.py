"""The programme schedule of every channel.

Time is cut into six-hour blocks anchored at the Unix epoch; each block of
each channel is filled from its own seed, so a programme is the same in the
JSON listings and in XMLTV, in every request and in every run, and the guide
always has a programme on air now.
"""

from . import names
from .rng import Rng

BLOCK_SECONDS = 6 * 3600
_MINUTES = [15, 30, 30, 45, 60, 60, 60, 90, 120]
_EPISODE_WORDS = ["Puntata", "Episodio", "Parte", "Speciale"]


class Programme:
    __slots__ = ("start", "stop", "title", "description")

    def __init__(self, start, stop, title, description):
        self.start = start
        self.stop = stop
        self.title = title
        self.description = description


def _block(key, topic, block):
    rng = Rng("epg", key, block)
    titles = names.PROGRAMME_TITLES[topic]
    start = block * BLOCK_SECONDS
    end = start + BLOCK_SECONDS
    while start < end:
        stop = min(end, start + rng.pick(_MINUTES) * 60)
        title = rng.pick(titles)
        if rng.chance(40):
            title = f"{title} - {rng.pick(_EPISODE_WORDS)} {rng.between(1, 40)}"
        description = (f"{title}: {rng.pick(names.IT_PLACES)}, "
                       f"{rng.pick(names.IT_NOUNS)} e {rng.pick(names.IT_NOUNS)}. "
                       f"Con {rng.pick(names.EN_NAMES)} e {rng.pick(names.EN_NAMES)}.")
        yield Programme(start, stop, title, description)
        start = stop


def programmes(key, topic, since, until):
    """Programmes of schedule `key` that overlap [since, until), in order."""
    for block in range(int(since) // BLOCK_SECONDS, int(until - 1) // BLOCK_SECONDS + 1):
        for programme in _block(key, topic, block):
            if programme.stop > since and programme.start < until:
                yield programme
