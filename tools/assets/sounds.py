"""Synthesises the game's sounds into assets/sounds/*.ogg (Ogg Vorbis, mono).

Nothing is recorded: plucked strings are sums of harmonics that die away
faster the higher they are (a zither-like voice, tuned exactly), bells and
chimes are inharmonic partials, wood and tile knocks are short resonances over
a click of noise, the whoosh is noise through a sweeping band-pass. A small
Schroeder reverb gives everything one room. The menu theme is a pentatonic
piece whose tails are folded back onto its start, so it loops without a seam.
The 16-bit samples are handed to Debian's oggenc (vorbis-tools); the game
decodes the .ogg files with stb_vorbis.
"""
import math
import subprocess
import sys

import numpy as np

FX_RATE = 44100
MUSIC_RATE = 22050
# oggenc's quality scale (-1..10): at 3 the effects keep their clicks crisp and the 24-second
# theme takes under 100 KB, a tenth of its PCM.
QUALITY = 3


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def seconds(duration, rate):
    return np.arange(int(duration * rate), dtype=np.float64) / rate


def release(t, duration, length=0.25):
    """A smooth fade over the last `length` seconds, so a cut note never clicks."""
    return 0.5 - 0.5 * np.cos(np.pi * np.clip((duration - t) / min(length, duration / 2), 0, 1))


def pluck(freq, duration, rate, brightness=1.0, harmonics=14):
    """A plucked string: harmonics decaying faster with their number, a soft attack."""
    t = seconds(duration, rate)
    out = np.zeros_like(t)
    for k in range(1, harmonics + 1):
        f = freq * k * (1 + 0.0004 * k * k)  # a touch of string stiffness
        if f > rate * 0.45:
            break
        amp = (1.0 / k ** (1.6 - 0.5 * brightness)) * (0.6 + 0.4 * math.sin(k * 1.7) ** 2)
        decay = 1.2 + 0.9 * k ** 1.15 / brightness
        out += amp * np.sin(2 * math.pi * f * t + k) * np.exp(-decay * t)
    attack = np.clip(t / 0.004, 0, 1)
    return out * attack * release(t, duration)


def bell(freq, duration, rate, partials=((1, 1.0, 1.6), (2.0, 0.5, 2.4), (2.76, 0.35, 3.5),
                                         (5.4, 0.18, 6.0), (8.93, 0.08, 9.0))):
    """A struck bar or bell: partials (ratio, level, decay per second)."""
    t = seconds(duration, rate)
    out = np.zeros_like(t)
    for ratio, level, decay in partials:
        f = freq * ratio
        if f < rate * 0.45:
            out += level * np.sin(2 * math.pi * f * t) * np.exp(-decay * t)
    return out * np.clip(t / 0.002, 0, 1) * release(t, duration)


def pad(freqs, duration, rate, attack=1.2, release=1.5):
    """A soft sustained chord of slightly detuned sines with a slow swell."""
    t = seconds(duration, rate)
    out = np.zeros_like(t)
    for f in freqs:
        for detune in (-0.6, 0.6):
            out += np.sin(2 * math.pi * (f + detune) * t + f) + 0.25 * np.sin(4 * math.pi * (f + detune) * t)
    env = np.clip(t / attack, 0, 1) * np.clip((duration - t) / release, 0, 1)
    return out * env / (2 * len(freqs))


def noise(n, rng):
    return rng.standard_normal(n)


def resonator(x, freq, q, rate):
    """Two-pole band-pass of a signal at freq with quality q (frequency may be an array)."""
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), x.shape)
    y = np.zeros_like(x)
    y1 = y2 = 0.0
    for i in range(len(x)):
        w = 2 * math.pi * freq[i] / rate
        r = math.exp(-w / (2 * q))
        a1, a2 = 2 * r * math.cos(w), -r * r
        v = (1 - r) * x[i] + a1 * y1 + a2 * y2
        y2, y1 = y1, v
        y[i] = v
    return y


def place(track, sound, at, rate, gain=1.0):
    """Mix sound into track starting at `at` seconds (the track grows if needed)."""
    start = int(at * rate)
    end = start + len(sound)
    if end > len(track):
        track = np.concatenate([track, np.zeros(end - len(track))])
    track[start:end] += sound * gain
    return track


def _comb(x, delay, feedback):
    y = x.copy()
    for i in range(delay, len(y), delay):
        j = min(i + delay, len(y))
        y[i:j] += feedback * y[i - delay:j - delay]
    return y


def _allpass(x, delay, g):
    y = np.zeros_like(x)
    buf = np.concatenate([np.zeros(delay), x])
    # y[n] = -g x[n] + x[n - D] + g y[n - D], solved block by block
    for i in range(0, len(x), delay):
        j = min(i + delay, len(x))
        prev = y[i - delay:j - delay] if i >= delay else np.zeros(j - i)
        y[i:j] = -g * x[i:j] + buf[i:j] + g * prev
    return y


def reverb(x, rate, mix=0.25, size=1.0):
    """Schroeder reverb: four parallel combs into two all-passes."""
    k = rate / 44100 * size
    wet = sum(_comb(x, int(d * k), fb) for d, fb in ((1557, 0.84), (1617, 0.83), (1491, 0.85), (1422, 0.86)))
    wet = _allpass(_allpass(wet / 4, int(225 * k), 0.5), int(556 * k), 0.5)
    return x * (1 - mix) + wet * mix


def finish(x, rate, peak=0.89, fade=0.01):
    """Normalise to the given peak and fade both ends so nothing clicks."""
    x = x - np.mean(x)
    n = min(int(fade * rate), len(x) // 2)
    if n:
        ramp = np.linspace(0, 1, n)
        x[:n] *= ramp
        x[-n:] *= ramp[::-1]
    return x * (peak / max(np.max(np.abs(x)), 1e-9))


def write(path, x, rate):
    rng = np.random.default_rng(0)
    dither = (rng.random(len(x)) - rng.random(len(x))) / 32768
    pcm = np.clip(np.round((x + dither) * 32767), -32768, 32767).astype("<i2")
    # A fixed stream serial number keeps the files the same from one run to the next.
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", f"--raw-rate={rate}",
                    "--raw-endianness=0", f"--quality={QUALITY}", "--serial=1", "--output", path, "-"],
                   input=pcm.tobytes(), check=True)


# ---- effects -----------------------------------------------------------------

def knock(rate, rng, modes, click=0.4, duration=0.2):
    """A short knock: damped modes (freq, level, decay) over a click of noise."""
    t = seconds(duration, rate)
    out = np.zeros_like(t)
    for f, level, decay in modes:
        out += level * np.sin(2 * math.pi * f * t) * np.exp(-decay * t)
    burst = noise(len(t), rng) * np.exp(-t / 0.0015) * click
    return (out + burst) * np.clip(t / 0.0007, 0, 1)


def click_sound(rng):
    rate = FX_RATE
    x = knock(rate, rng, ((2300, 1.0, 90), (3900, 0.4, 140), (1200, 0.3, 70)), click=0.6, duration=0.07)
    return finish(x, rate, 0.7, 0.003), rate


def select_sound(rng):
    rate = FX_RATE
    x = knock(rate, rng, ((820, 1.0, 38), (2110, 0.45, 60), (3450, 0.2, 90), (5200, 0.08, 120)),
              click=0.5, duration=0.18)
    return finish(reverb(x, rate, 0.12, 0.5), rate, 0.8, 0.004), rate


def remove_sound(rng):
    rate = FX_RATE

    def clack(f):
        return knock(rate, rng, ((f, 1.0, 70), (f * 2.4, 0.5, 110), (f * 4.1, 0.25, 150)), click=0.9, duration=0.1)

    x = np.zeros(int(0.9 * rate))
    x = place(x, clack(1900), 0.0, rate)
    x = place(x, clack(2150), 0.075, rate, 0.8)
    x = place(x, bell(midi_hz(81), 0.8, rate), 0.12, rate, 0.45)
    x = place(x, bell(midi_hz(86), 0.7, rate), 0.2, rate, 0.4)
    return finish(reverb(x, rate, 0.22), rate, 0.85), rate


def rotate_sound(rng):
    rate = FX_RATE
    duration = 0.55
    t = seconds(duration, rate)
    sweep = 350 + 1900 * np.sin(np.pi * np.clip(t / duration, 0, 1)) ** 1.5
    x = resonator(noise(len(t), rng), sweep, 1.6, rate)
    x += 0.5 * resonator(noise(len(t), rng), sweep * 1.9, 2.5, rate)
    env = np.sin(np.pi * np.clip(t / duration, 0, 1)) ** 1.8
    return finish(x * env, rate, 0.6, 0.02), rate


# ---- music -------------------------------------------------------------------

D4, E4, FS4, A4, B4 = 62, 64, 66, 69, 71
D5, E5, FS5, A5 = 74, 76, 78, 81


def arpeggio(notes, step, rate, gain, duration, brightness, harmonics=14):
    """Plucked notes one `step` apart."""
    x = np.zeros(1)
    for i, n in enumerate(notes):
        x = place(x, pluck(midi_hz(n), duration, rate, brightness, harmonics), i * step, rate, gain)
    return x


def opening_sound(_rng):
    rate = FX_RATE
    x = arpeggio([D4, E4, FS4, A4, B4, D5, E5, FS5], 0.085, rate, 0.6, 1.8, 1.1)
    x = place(x, pad([midi_hz(n) for n in (50, 57, 62, 66)], 2.1, rate, 0.25, 0.9), 0.0, rate, 0.5)
    for n, at in ((D5, 0.72), (A5, 0.74), (FS5, 0.76)):
        x = place(x, bell(midi_hz(n), 1.4, rate), at, rate, 0.32)
    x = np.concatenate([x, np.zeros(int(0.2 * rate))])[: int(2.3 * rate)]
    return finish(reverb(x, rate, 0.3), rate, 0.85, 0.05), rate


BEAT = 0.75  # 80 beats a minute: 8 bars of 4/4 make the 24-second loop
MELODY = [  # (beat, note, beats)
    (0, A4, 1), (1, B4, 0.5), (1.5, D5, 1.5), (3, B4, 1),
    (4, A4, 1.5), (5.5, FS4, 0.5), (6, E4, 2),
    (8, FS4, 1), (9, A4, 1), (10, B4, 0.5), (10.5, D5, 0.5), (11, E5, 1),
    (12, D5, 1.5), (13.5, B4, 0.5), (14, A4, 2),
    (16, D5, 0.5), (16.5, E5, 0.5), (17, FS5, 1.5), (18.5, E5, 0.5), (19, D5, 1),
    (20, B4, 1.5), (21.5, A4, 0.5), (22, B4, 1), (23, D5, 1),
    (24, E5, 1), (25, D5, 0.5), (25.5, B4, 0.5), (26, A4, 1), (27, FS4, 1),
    (28, E4, 1.5), (29.5, FS4, 0.5), (30, D4, 2),
]
CHORDS = [(0, (50, 57, 64, 66)), (8, (47, 54, 57, 62)), (16, (52, 59, 62, 69)), (24, (45, 52, 59, 62))]
BASS = [(0, 38), (4, 38), (8, 35), (12, 35), (16, 40), (20, 40), (24, 33), (28, 33)]


def menu_theme(_rng):
    rate = MUSIC_RATE
    loop = int(32 * BEAT * rate)
    x = np.zeros(loop)
    for beat, note, beats in MELODY:
        x = place(x, pluck(midi_hz(note), max(2.2, beats * BEAT + 1.2), rate, 0.9), beat * BEAT, rate, 0.5)
        # a quiet octave echo half a beat later, like a second string
        x = place(x, pluck(midi_hz(note + 12), 1.2, rate, 0.7, 6), beat * BEAT + BEAT / 2, rate, 0.07)
    for beat, notes in CHORDS:
        x = place(x, pad([midi_hz(n) for n in notes], 8 * BEAT + 1.5, rate, 1.5, 2.0), beat * BEAT, rate, 0.35)
    for beat, note in BASS:
        x = place(x, pluck(midi_hz(note), 3.0, rate, 0.5, 6), beat * BEAT, rate, 0.45)
    # fold everything that rings past the end back onto the start
    tail = x[loop:]
    x = x[:loop].copy()
    x[: len(tail)] += tail
    # reverb in its steady state: run it over two turns and keep the second
    wet = reverb(np.concatenate([x, x]), rate, 0.28, 1.3)[loop:]
    return finish(wet, rate, 0.7, 0.0), rate


SOUNDS = {
    "click": click_sound, "select": select_sound, "remove": remove_sound, "rotate": rotate_sound,
    "opening": opening_sound, "menu_theme": menu_theme,
}


def main(out_dir):
    for name, make in SOUNDS.items():
        x, rate = make(np.random.default_rng(sum(map(ord, name))))
        write(f"{out_dir}/{name}.ogg", x, rate)


if __name__ == "__main__":
    main(sys.argv[1])
