"""The arena's start music: a short fanfare made here as a WAV file, so the site carries no
sound file and needs nothing beyond the standard library."""
import functools
import io
import math
import struct
import wave

RATE = 22050
# (frequency in Hz, seconds): a rising C major arpeggio, its last note held.
NOTES = ((523.25, 0.16), (659.25, 0.16), (783.99, 0.16), (1046.50, 0.52))
PEAK = 0.45 * 32767


def _note(frequency, seconds):
    count = round(RATE * seconds)
    # A short attack and an exponential fall, so the notes do not click against each other.
    attack = round(RATE * 0.01)
    samples = []
    for i in range(count):
        envelope = min(1.0, i / attack) * math.exp(-3.0 * i / count)
        phase = 2 * math.pi * frequency * i / RATE
        # The octave above gives the tone some brass.
        value = 0.8 * math.sin(phase) + 0.2 * math.sin(2 * phase)
        samples.append(round(PEAK * envelope * value))
    return samples


@functools.lru_cache(maxsize=None)
def start_music():
    """The clip as the bytes of a 16-bit mono WAV file, 1 s long."""
    samples = [s for frequency, seconds in NOTES for s in _note(frequency, seconds)]
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(samples)}h", *samples))
    return out.getvalue()
