"""A small synthesiser and the game's effects and music made with it."""

import io
import math
import subprocess
import sys
import wave
from array import array

from .paths import SOUNDS


RATE = 44100


class Track:
    """Mono float buffer; with loop=True, sound past the end wraps to the start
    so the file loops without a click."""

    def __init__(self, seconds, loop=False):
        self.n = int(seconds * RATE)
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples):
        i0 = int(start * RATE)
        buf, n = self.buf, self.n
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            buf[i] += v

    def wav(self, peak):
        """The buffer scaled to `peak` as a 16-bit mono WAV file's bytes."""
        m = max(abs(v) for v in self.buf) or 1.0
        g = peak / m
        data = array("h", (int(max(-1.0, min(1.0, v * g)) * 32767) for v in self.buf))
        if sys.byteorder == "big":
            data.byteswap()
        out = io.BytesIO()
        with wave.open(out, "wb") as f:
            f.setnchannels(1)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(data.tobytes())
        return out.getvalue()

    def write(self, name, peak=0.8):
        (SOUNDS / (name + ".wav")).write_bytes(self.wav(peak))

    def write_ogg(self, name, peak=0.8):
        """Ogg Vorbis through Debian's oggenc (vorbis-tools), a tenth of the WAV's size. A fixed
        stream serial and no encoder comment keep the bytes the same on every run."""
        try:
            ogg = subprocess.run(["oggenc", "--quiet", "--quality", "2", "--serial", "1", "--discard-comments",
                                  "-o", "-", "-"], input=self.wav(peak), capture_output=True, check=True).stdout
        except FileNotFoundError:
            sys.exit("missing oggenc: apt-get install vorbis-tools")
        (SOUNDS / (name + ".ogg")).write_bytes(ogg)


def tone(freq, dur, amp=1.0, attack=0.005, decay=None, release=0.05, harmonics=((1, 1.0),),
         slide=0.0, vibrato=0.0):
    """One note: additive partials, attack / exponential decay / release envelope.
    slide: frequency change in octaves over the note."""
    n = int(dur * RATE)
    out = [0.0] * n
    phase = 0.0
    two_pi = 2 * math.pi
    na, nr = max(1, int(attack * RATE)), max(1, int(release * RATE))
    for i in range(n):
        t = i / RATE
        f = freq * (2 ** (slide * i / n))
        if vibrato:
            f *= 1 + 0.004 * math.sin(two_pi * 5.5 * t) * vibrato
        phase += two_pi * f / RATE
        env = 1.0
        if i < na:
            env = i / na
        if decay:
            env *= math.exp(-t / decay)
        if i > n - nr:
            env *= (n - i) / nr
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(phase * h)
        out[i] = s * env * amp
    return out


def noise(dur, amp, decay, seed=1, tone_hp=True):
    n = int(dur * RATE)
    out = [0.0] * n
    prev = 0.0
    for i in range(n):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        v = seed / 0x3FFFFFFF - 1.0
        hp = v - prev if tone_hp else v
        prev = v
        fade = min(1.0, i / 44.0)
        out[i] = hp * amp * fade * math.exp(-i / RATE / decay)
    return out


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


PLUCK = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))
BELL = ((1, 1.0), (2.01, 0.4), (3.0, 0.15), (4.02, 0.08))


def make_effects():
    t = Track(0.24)
    t.add(0.0, tone(hz(83), 0.07, 0.8, 0.002, 0.05, 0.01, BELL))
    t.add(0.06, tone(hz(88), 0.18, 1.0, 0.002, 0.06, 0.03, BELL))
    t.write("coin", 0.75)

    t = Track(0.06)
    t.add(0.0, tone(1800, 0.04, 0.7, 0.0005, 0.008, 0.005, ((1, 1.0), (2.7, 0.3))))
    t.add(0.0, noise(0.03, 0.6, 0.004, 7))
    t.write("click", 0.7)

    t = Track(1.1)
    for i, m in enumerate((72, 76, 79, 84)):
        dur = 0.5 if i == 3 else 0.14
        t.add(i * 0.11, tone(hz(m), dur + 0.12, 0.8, 0.004, 0.25 if i == 3 else 0.12, 0.08, PLUCK))
    for m in (72, 76, 79):
        t.add(0.33, tone(hz(m), 0.7, 0.25, 0.03, 0.35, 0.2, SOFT))
    t.add(0.33, tone(hz(96), 0.5, 0.12, 0.002, 0.12, 0.1, BELL))
    t.write("win", 0.8)

    t = Track(0.9)
    t.add(0.0, tone(hz(67), 0.22, 0.8, 0.005, 0.3, 0.05, SOFT, -0.05))
    t.add(0.2, tone(hz(63), 0.22, 0.8, 0.005, 0.3, 0.05, SOFT, -0.05))
    t.add(0.4, tone(hz(60), 0.48, 0.9, 0.005, 0.35, 0.2, SOFT, -0.25, 1.0))
    t.write("fail", 0.75)


def make_bump():
    """The ball stopped by a wall: a soft low thud (the game scales its volume by speed)."""
    t = Track(0.12)
    t.add(0.0, tone(140, 0.1, 1.0, 0.001, 0.03, 0.02, ((1, 1.0), (2, 0.25)), -1.2))
    t.add(0.0, noise(0.04, 0.35, 0.008, 11, tone_hp=False))
    t.write("bump", 0.8)


def make_tick():
    """A second of the countdown's last ten: a dry wooden tick."""
    t = Track(0.07)
    t.add(0.0, tone(1250, 0.05, 0.9, 0.0005, 0.012, 0.008, ((1, 1.0), (2.4, 0.35), (3.9, 0.1))))
    t.add(0.0, noise(0.02, 0.4, 0.003, 19))
    t.write("tick", 0.7)


def make_no_coins_sound():
    """The shop's "not enough coins": two short falling buzzes."""
    t = Track(0.34)
    buzz = ((1, 1.0), (2, 0.5), (3, 0.3), (5, 0.15))
    t.add(0.0, tone(hz(58), 0.12, 0.8, 0.003, 0.06, 0.03, buzz, -0.2))
    t.add(0.15, tone(hz(53), 0.17, 0.9, 0.003, 0.09, 0.05, buzz, -0.3))
    t.write("no_coins", 0.6)


def _song(name, bpm, bars, chords, melody, style):
    """chords: per bar (root midi, [chord tones]); melody: (beat, midi, beats)."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    t = Track(length, loop=True)
    for b, (root, tones) in enumerate(chords):
        start = b * 4 * beat
        for m in tones:
            t.add(start, tone(hz(m), 4 * beat + 0.3, 0.10, 0.35, None, 0.6, SOFT))
        bass_beats = (0, 2) if style == "menu" else (0, 1, 2, 3)
        for k in bass_beats:
            t.add(start + k * beat, tone(hz(root - 12), beat * 0.95, 0.32, 0.01, 0.5, 0.1, PLUCK))
        if style == "game":
            arp = tones + [tones[1] + 12]
            for k in range(8):
                m = arp[(k * 3 // 2) % len(arp)] + 12
                t.add(start + k * beat / 2, tone(hz(m), beat * 0.6, 0.13, 0.004, 0.12, 0.05, PLUCK))
            for k in range(4):
                t.add(start + (k + 0.5) * beat, noise(0.05, 0.05, 0.012, 31 + k))
                if k % 2 == 0:
                    t.add(start + k * beat, tone(120, 0.16, 0.4, 0.002, 0.06, 0.03, ((1, 1.0),), -1.0))
    for at, m, dur in melody:
        t.add(at * beat, tone(hz(m), dur * beat + 0.1, 0.26, 0.008, 0.45 if style == "menu" else 0.25,
                              0.12, BELL if style == "menu" else PLUCK, 0.0, 0.6))
    t.write_ogg(name, 0.7)


def make_music():
    C_, Am, F, G = (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])
    menu_melody = [(0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 83, 0.5),
                   (4, 81, 1), (5, 79, 1), (6, 76, 2),
                   (8, 77, 1), (9, 81, 1), (10, 79, 1), (11, 77, 1),
                   (12, 74, 1), (13, 76, 0.5), (13.5, 77, 0.5), (14, 79, 2)]
    _song("music_menu", 80, 4, [C_, Am, F, G], menu_melody, "menu")
    game_melody = [(0, 76, 0.5), (0.5, 79, 0.5), (1, 81, 1), (2.5, 79, 0.5), (3, 76, 1),
                   (4, 77, 0.5), (4.5, 76, 0.5), (5, 72, 1), (6, 74, 1.5),
                   (8, 72, 0.5), (8.5, 76, 0.5), (9, 79, 1), (10.5, 76, 0.5), (11, 79, 1),
                   (12, 74, 0.5), (12.5, 76, 0.5), (13, 74, 1), (14, 71, 1.5)]
    _song("music_game", 96, 4, [Am, F, C_, G], game_melody, "game")
