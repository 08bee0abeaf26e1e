#!/usr/bin/env python3
"""Writes the game's sound files (16-bit mono WAV) into Assets/Sounds.

Every sound is built from sines and seeded noise, so a run makes the same
bytes each time and the files can be checked in and rebuilt at will:

    python3 tools/sounds/make_sounds.py [OUTPUT_DIR]

Loops ("engine", "squeal", the two music tracks) hold whole cycles of every
tone they contain, so their end meets their start without a click.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


def seconds_to_samples(seconds):
    return int(round(seconds * RATE))


def midi_to_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def normalise(samples, peak):
    loudest = max(abs(s) for s in samples)
    if loudest <= 0.0:
        return samples
    return [s * peak / loudest for s in samples]


def white_noise(count, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def fade_out(samples, seconds):
    """Ends a one-shot in silence even if its last tone still rings."""
    n = min(len(samples), seconds_to_samples(seconds))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - (i + 1) / n
    return samples


def add_looped(loop, start_seconds, length_seconds, wave_at):
    """Adds a note into a loop; its tail runs on from the loop's start."""
    start = seconds_to_samples(start_seconds)
    length = min(seconds_to_samples(length_seconds), len(loop))
    for i in range(length):
        loop[(start + i) % len(loop)] += wave_at(i / RATE)


def add_note(buffer, start_seconds, length_seconds, wave_at):
    start = seconds_to_samples(start_seconds)
    for i in range(seconds_to_samples(length_seconds)):
        if start + i < len(buffer):
            buffer[start + i] += wave_at(i / RATE)


def click():
    out = []
    for i in range(seconds_to_samples(0.035)):
        t = i / RATE
        tone = 0.7 * math.sin(TWO_PI * 2100 * t) + 0.3 * math.sin(TWO_PI * 3150 * t)
        out.append(tone * min(1.0, t / 0.0008) * math.exp(-t / 0.006))
    return fade_out(normalise(out, 0.5), 0.004)


def tick():
    """A dry wooden tick: two inharmonic partials that die in a few ms."""
    out = []
    for i in range(seconds_to_samples(0.09)):
        t = i / RATE
        tone = math.sin(TWO_PI * 1250 * t) + 0.5 * math.sin(TWO_PI * 3410 * t) * math.exp(-t / 0.004)
        out.append(tone * min(1.0, t / 0.0005) * math.exp(-t / 0.018))
    return fade_out(normalise(out, 0.6), 0.01)


def beep():
    """A parking sensor's beep: a plain 2 kHz tone of 0.12 s, flat between short
    fades, so that beeps played back to back run into one steady tone."""
    length = seconds_to_samples(0.12)
    edge = seconds_to_samples(0.008)
    out = []
    for i in range(length):
        envelope = min(1.0, (i + 1) / edge, (length - i) / edge)
        out.append(envelope * math.sin(TWO_PI * 2000 * i / RATE))
    return normalise(out, 0.45)


def thump(seconds, start_hz, end_hz, sweep_seconds, decay_seconds, noise_level, noise_seed):
    """A body blow: a falling sine under noise that darkens as it dies."""
    count = seconds_to_samples(seconds)
    noise = white_noise(count, noise_seed)
    out = []
    low = 0.0
    phase = 0.0
    for i in range(count):
        t = i / RATE
        cutoff = 0.35 * math.exp(-t / (decay_seconds * 1.5)) + 0.03
        low += cutoff * (noise[i] - low)
        crunch = low * math.exp(-t / (decay_seconds * 0.9)) * noise_level
        phase += TWO_PI * (end_hz + (start_hz - end_hz) * math.exp(-t / sweep_seconds)) / RATE
        body = math.sin(phase) * math.exp(-t / decay_seconds) * min(1.0, t / 0.002)
        out.append(crunch + body)
    return fade_out(out, 0.05)


def crash():
    return normalise(thump(0.8, 120, 40, 0.05, 0.16, 1.6, 7), 0.8)


def thud():
    return normalise(thump(0.45, 95, 45, 0.04, 0.09, 0.5, 13), 0.8)


def explosion():
    count = seconds_to_samples(2.2)
    noise = white_noise(count, 21)
    out = []
    low = 0.0
    lower = 0.0
    phase = 0.0
    for i in range(count):
        t = i / RATE
        cutoff = 0.5 * math.exp(-t / 0.3) + 0.02
        low += cutoff * (noise[i] - low)
        lower += 0.05 * (low - lower)
        blast = (low * math.exp(-t / 0.35) + 2.5 * lower * math.exp(-t / 0.9)) * min(1.0, t / 0.003)
        phase += TWO_PI * (35 + 60 * math.exp(-t / 0.08)) / RATE
        boom = 0.9 * math.sin(phase) * math.exp(-t / 0.45)
        out.append(blast + boom)
    return fade_out(normalise(out, 0.9), 0.3)


def engine():
    """One second at a 42 Hz firing rate: whole cycles of every harmonic."""
    length = RATE
    noise = white_noise(length, 11)
    rumble = 0.0
    out = [0.0] * length
    # Two passes of the filter so its state at the start is the one at the end.
    for pass_number in range(2):
        for i in range(length):
            rumble += 0.02 * (noise[i] - rumble)
            if pass_number == 1:
                out[i] = rumble * 3.0
    for i in range(length):
        t = i / RATE
        tone = 0.0
        for harmonic in range(1, 9):
            tone += math.sin(TWO_PI * 42 * harmonic * t + harmonic * 0.7) / (harmonic * harmonic * 0.5 + 0.5)
        out[i] += tone * (1.0 + 0.2 * math.sin(TWO_PI * 7 * t))
    return normalise(out, 0.6)


def squeal():
    """Rubber sliding on asphalt: a cluster of high tones that wobble (1 s loop)."""
    length = RATE
    noise = white_noise(length, 17)
    out = [0.0] * length
    # Band-passed noise: the difference of two low-passes, each run twice so
    # that its state at the loop's start is the one at its end.
    fast = 0.0
    slow = 0.0
    for pass_number in range(2):
        for i in range(length):
            fast += 0.3 * (noise[i] - fast)
            slow += 0.05 * (fast - slow)
            if pass_number == 1:
                out[i] = 0.4 * (fast - slow)
    partials = ((1180, 1.0, 9, 25.0), (1420, 0.7, 11, 30.0), (1730, 0.45, 7, 40.0), (2360, 0.25, 13, 35.0))
    for i in range(length):
        t = i / RATE
        for hz, level, wobble_hz, depth_hz in partials:
            # Frequency modulation by a whole-hertz wobble stays periodic in one second.
            out[i] += level * math.sin(TWO_PI * hz * t + depth_hz / wobble_hz * math.sin(TWO_PI * wobble_hz * t))
        out[i] *= 1.0 + 0.3 * math.sin(TWO_PI * 5 * t)
    return normalise(out, 0.5)


def bell(hz, decay_seconds):
    return lambda t: (min(1.0, t / 0.004) * math.exp(-t / decay_seconds)
                      * (math.sin(TWO_PI * hz * t) + 0.35 * math.sin(TWO_PI * 2 * hz * t)
                         + 0.12 * math.sin(TWO_PI * 3.01 * hz * t)))


def complete():
    """A rising major arpeggio that lands on a held chord."""
    out = [0.0] * seconds_to_samples(2.0)
    for n, note in enumerate((72, 76, 79)):
        add_note(out, n * 0.12, 0.6, bell(midi_to_hz(note), 0.18))
    for note in (72, 76, 79, 84):
        add_note(out, 0.38, 1.6, bell(midi_to_hz(note), 0.5))
    add_note(out, 0.38, 1.6, bell(midi_to_hz(48), 0.6))
    return fade_out(normalise(out, 0.7), 0.2)


def brass(hz, length_seconds, vibrato):
    def wave_at(t):
        envelope = min(1.0, t / 0.03) * min(1.0, max(0.0, length_seconds - t) / 0.06)
        wobble = 1.0 + (0.012 * math.sin(TWO_PI * 5.5 * t) if vibrato else 0.0)
        return envelope * sum(math.sin(TWO_PI * hz * wobble * k * t) / k for k in range(1, 7))
    return wave_at


def fail():
    """Three falling notes and a long sagging one."""
    out = [0.0] * seconds_to_samples(2.0)
    notes = ((67, 0.0, 0.3), (66, 0.32, 0.3), (65, 0.64, 0.3), (64, 0.96, 0.95))
    for note, start, length in notes:
        add_note(out, start, length, brass(midi_to_hz(note - 12), length, vibrato=length > 0.5))
    return fade_out(normalise(out, 0.6), 0.1)


def shaker(loop, beats, beat_seconds, level, seed):
    noise = white_noise(seconds_to_samples(0.05), seed)
    for beat in range(beats):
        start = seconds_to_samples(beat * beat_seconds + beat_seconds * 0.5)
        for i, n in enumerate(noise):
            loop[(start + i) % len(loop)] += n * math.exp(-(i / RATE) / 0.012) * level


def menu_music():
    """Six calm bars at 120 beats a minute: C, G, A minor, F, D minor, G."""
    beat = 0.5
    bar = beat * 4
    chords = ((48, (60, 64, 67)), (43, (59, 62, 67)), (45, (60, 64, 69)),
              (41, (60, 65, 69)), (50, (62, 65, 69)), (43, (59, 62, 67)))
    loop = [0.0] * seconds_to_samples(bar * len(chords))
    for index, (bass, tones) in enumerate(chords):
        start = index * bar
        for tone in tones:
            hz = midi_to_hz(tone)
            add_looped(loop, start, bar + 0.6, lambda t, hz=hz: (
                min(1.0, t / 0.35) * (math.exp(-(t - bar) / 0.2) if t > bar else 1.0) * 0.07
                * (math.sin(TWO_PI * hz * t) + 0.25 * math.sin(TWO_PI * 2 * hz * t))))
        for half in range(2):
            hz = midi_to_hz(bass)
            add_looped(loop, start + half * beat * 2, 1.2, lambda t, hz=hz: (
                min(1.0, t / 0.01) * math.exp(-t / 0.45) * 0.22
                * (math.sin(TWO_PI * hz * t) + 0.3 * math.sin(TWO_PI * 2 * hz * t))))
        pattern = (tones[0], tones[1], tones[2], tones[0] + 12, tones[2], tones[1], tones[0] + 12, tones[2])
        for step, note in enumerate(pattern):
            hz = midi_to_hz(note + 12)
            accent = 1.0 if step % 2 == 0 else 0.75
            add_looped(loop, start + step * beat * 0.5, 0.9, lambda t, hz=hz, accent=accent: (
                accent * min(1.0, t / 0.004) * math.exp(-t / 0.22) * 0.09
                * (math.sin(TWO_PI * hz * t) + math.sin(TWO_PI * 3 * hz * t) / 9)))
    shaker(loop, len(chords) * 4, beat, 0.025, 3)
    return normalise(loop, 0.7)


def level_music():
    """Eight driving bars at 128 beats a minute: A minor, F, C, G, twice."""
    beat = 60.0 / 128
    bar = beat * 4
    chords = ((45, (57, 60, 64)), (41, (57, 60, 65)), (48, (55, 60, 64)), (43, (55, 59, 62))) * 2
    loop = [0.0] * seconds_to_samples(bar * len(chords))
    for index, (bass, tones) in enumerate(chords):
        start = index * bar
        # An eighth-note bass line, octave jumps on the off-beats.
        for step in range(8):
            hz = midi_to_hz(bass + (12 if step % 2 else 0))
            add_looped(loop, start + step * beat / 2, beat / 2, lambda t, hz=hz: (
                min(1.0, t / 0.005) * math.exp(-t / 0.12) * 0.2
                * sum(math.sin(TWO_PI * hz * k * t) / k for k in (1, 2, 3))))
        # Stabs of the chord on the off-beats.
        for hit in range(4):
            for tone in tones:
                hz = midi_to_hz(tone + 12)
                add_looped(loop, start + hit * beat + beat / 2, 0.25, lambda t, hz=hz: (
                    min(1.0, t / 0.004) * math.exp(-t / 0.07) * 0.05
                    * (math.sin(TWO_PI * hz * t) + 0.5 * math.sin(TWO_PI * 2 * hz * t))))
        # A kick on every beat.
        for hit in range(4):
            add_looped(loop, start + hit * beat, 0.25, lambda t: (
                0.35 * math.sin(TWO_PI * (50 * t + 60 * 0.03 * (1 - math.exp(-t / 0.03))))
                * math.exp(-t / 0.08)))
    shaker(loop, len(chords) * 4, beat, 0.04, 5)
    return normalise(loop, 0.7)


SOUNDS = {
    "click": click, "tick": tick, "beep": beep, "crash": crash, "thud": thud, "explosion": explosion,
    "engine": engine, "squeal": squeal, "complete": complete, "fail": fail,
    "menu_music": menu_music, "level_music": level_music,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Assets", "Sounds")
    os.makedirs(target, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write_wav(os.path.join(target, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
