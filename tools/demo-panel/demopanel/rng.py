"""A tiny deterministic generator.

Records are pure functions of (kind, index): every record can be rebuilt on
its own (for the detail actions) without keeping the whole catalogue in
memory, and seeding random.Random per record is ten times slower than this.
"""

import functools

_MASK = (1 << 64) - 1


@functools.lru_cache(maxsize=256)
def _text_key(text):
    return sum(ord(c) << (8 * (n % 7)) for n, c in enumerate(text))


def _mix(value):
    value = (value + 0x9E3779B97F4A7C15) & _MASK
    value = ((value ^ (value >> 30)) * 0xBF58476D1CE4E5B9) & _MASK
    value = ((value ^ (value >> 27)) * 0x94D049BB133111EB) & _MASK
    return value ^ (value >> 31)


class Rng:
    def __init__(self, *keys):
        state = 0x5EED
        for key in keys:
            if isinstance(key, str):
                key = _text_key(key)
            state = _mix(state ^ (key & _MASK))
        self._state = state

    def next(self):
        # The high bits of a 64-bit LCG are good enough for picking words.
        self._state = (self._state * 6364136223846793005 + 1442695040888963407) & _MASK
        return self._state >> 24

    def below(self, bound):
        return self.next() % bound

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.next() % len(items)]

    def between(self, low, high):
        """An integer in [low, high]."""
        return low + self.next() % (high - low + 1)
