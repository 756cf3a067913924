#!/usr/bin/env python3
"""Writes the Standard MIDI File fixtures of the SMF tests, byte by byte from the format.

Run it in this folder; the .mid files it writes are kept in the tree, so the tests do not
need Python."""

import struct


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def header(fmt, tracks, division=480):
    return b"MThd" + struct.pack(">IHHH", 6, fmt, tracks, division)


def chunk(tag, data):
    return tag + struct.pack(">I", len(data)) + data


def track(*events):
    return chunk(b"MTrk", b"".join(events))


def ev(delta, *data):
    return varlen(delta) + bytes(data)


def meta(delta, kind, payload):
    if isinstance(payload, str):
        payload = payload.encode("cp932")
    return varlen(delta) + bytes([0xFF, kind]) + varlen(len(payload)) + payload


def tempo(delta, microseconds):
    return meta(delta, 0x51, microseconds.to_bytes(3, "big"))


def end(delta=0):
    return meta(delta, 0x2F, b"")


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# Running status over notes and controllers, note-on with velocity 0 as note-off, a note-off
# without a note, and running status that carries on after meta events inside the track.
write("running_status.mid", header(1, 2) + track(
    meta(0, 3, "Running Status"),
    tempo(0, 500000),
    meta(0, 0x58, bytes([3, 2, 24, 8])),
    meta(0, 0x59, bytes([0xFE, 1])),  # two flats, minor: G minor
    tempo(1440, 400000),
    end(0),
) + track(
    meta(0, 3, "Piano"),
    ev(0, 0xC0, 5),
    ev(0, 0xB0, 7, 100), ev(0, 10, 64),  # running status: controller 10
    ev(0, 0x90, 60, 90), ev(0, 64, 80), ev(0, 67, 70),  # a chord in running status
    ev(480, 60, 0), ev(0, 64, 0), ev(0, 67, 0),  # velocity 0 ends the notes
    ev(0, 72, 100),
    meta(240, 1, "between"),
    ev(240, 72, 0),  # running status after a meta event goes on with the channel status
    meta(0, 1, "again"),
    ev(0, 74, 100),  # a note-on in running status right after a text
    ev(120, 74, 0),
    ev(0, 0x80, 62, 64),  # a note-off with no note sounding
    end(0),
))

# An empty conductor, a chunk of length 0, a track with only its End of Track and one note.
write("empty_tracks.mid", header(1, 4) + track(end(0)) + chunk(b"MTrk", b"") + track(end(960)) + track(
    ev(0, 0x91, 48, 100), ev(240, 0x81, 48, 0), end(0)))

# A track that stops without its End of Track, and a note that is never closed.
write("missing_eot.mid", header(1, 2) + track(tempo(0, 600000), end(0)) + track(
    meta(0, 3, "No End"),
    ev(0, 0x92, 50, 100), ev(120, 0x82, 50, 0),
    ev(0, 0x92, 52, 100)))

write("format2.mid", header(2, 1) + track(ev(0, 0x90, 60, 100), ev(480, 0x80, 60, 0), end(0)))

# A karaoke file: "@" texts that identify it, syllables as text events, the same lyrics as lyric
# events, one of them in Shift-JIS.
syllables = [("\\Twin", 0), ("kle ", 240), ("twin", 240), ("kle", 240), ("/Lit", 480), ("tle ", 240),
             ("star", 240)]
karaoke_lyrics = []
karaoke_notes = []
for index, (text, delta) in enumerate(syllables):
    karaoke_lyrics.append(meta(delta, 1, text))
for key in [60, 60, 67, 67, 69, 69, 67]:
    karaoke_notes += [ev(0, 0x90, key, 100), ev(240, 0x80, key, 0)]
write("karaoke.mid", header(1, 4, 96 * 5) + track(
    meta(0, 3, "Twinkle"),
    meta(0, 2, "(c) nobody"),
    tempo(0, 500000),
    meta(0, 6, "Verse"),
    end(0),
) + track(
    meta(0, 3, "Words"),
    meta(0, 1, "@KMIDI KARAOKE FILE"),
    meta(0, 1, "@V0100"),
    meta(0, 1, "@LENG"),
    meta(0, 1, "@T Twinkle"),
    *karaoke_lyrics,
    end(0),
) + track(
    meta(0, 3, "Melody"),
    meta(0, 5, "きら"),
    meta(0, 5, "\"star\""),
    meta(0, 7, "cue"),
    *karaoke_notes,
    end(0),
) + track(
    meta(0, 3, "Lyrics"),
    meta(0, 5, "Twin"), meta(240, 5, "kle"),
    end(0),
))

# System exclusive: a whole message, one split into an F0 packet without F7 and F7 continuation
# packets, and an escape that carries a real-time byte.
write("sysex_continuation.mid", header(1, 2) + track(tempo(0, 500000), end(0)) + track(
    meta(0, 3, "SysEx"),
    ev(0, 0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7),
    ev(10, 0xF0, 3, 0x43, 0x12, 0x00),
    ev(10, 0xF7, 3, 0x43, 0x12, 0x00),
    ev(10, 0xF7, 2, 0x07, 0xF7),
    ev(10, 0xF7, 1, 0xFA),
    ev(0, 0x90, 60, 100), ev(480, 0x80, 60, 0),
    end(0),
))

# Format 0 with every kind: metas of the conductor and of "System Setup", notes on channels 1,
# 3 and 10, controllers, program changes, pitch bend and both pressures.
write("format0.mid", header(0, 1, 96) + track(
    meta(0, 3, "Format Zero"),
    meta(0, 2, "(c) test"),
    tempo(0, 500000),
    meta(0, 0x58, bytes([4, 2, 24, 8])),
    meta(0, 0x59, bytes([2, 0])),  # D major
    meta(0, 1, "setup text"),
    ev(0, 0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7),
    ev(0, 0xC0, 0), ev(0, 0xC2, 33), ev(0, 0xC9, 0),
    ev(0, 0xB0, 7, 110), ev(0, 0xB0, 10, 30),
    ev(0, 0x90, 60, 100), ev(0, 0x92, 40, 90), ev(0, 0x99, 36, 120),
    ev(48, 0x99, 36, 0),
    ev(0, 0xE0, 0x00, 0x50),
    ev(0, 0xD0, 64),
    ev(0, 0xA2, 40, 50),
    meta(0, 6, "Chorus"),
    meta(0, 5, "la"),
    meta(0, 7, "go"),
    ev(48, 0x80, 60, 0), ev(0, 0x82, 40, 0),
    tempo(0, 250000),
    meta(0, 0x58, bytes([6, 3, 24, 8])),
    ev(0, 0x90, 62, 100), ev(0, 0x99, 38, 100),
    ev(96, 0x80, 62, 0), ev(0, 0x89, 38, 0),
    end(96),
))

# Chunks of unknown types before, between and after the track chunks: readers skip them.
write("unknown_chunk.mid", header(1, 2) + chunk(b"XFIH", b"\x00\x01\x02\x03") + track(
    meta(0, 3, "Skipped Chunks"), tempo(0, 500000), end(0)) + chunk(b"XFKM", b"\x90\x3C\x40") + track(
    meta(0, 3, "Notes"), ev(0, 0x90, 64, 100), ev(96, 0x80, 64, 0), end(0)) + chunk(b"\x00\x01JK", b""))
