#!/bin/bash
# The program's resident memory around whole-song edits, as a user makes them: opens a Standard
# MIDI File of NOTES notes in 15 tracks, transposes the whole song by a semitone three times with
# Events > Transpose..., then undoes until nothing is left, and prints the resident set after each
# step. Needs Xvfb, openbox, xdotool and python3; the clicks assume the default layout of a fresh
# settings folder on a 1600x1000 screen.
#
#   bench/program-edit-memory.sh build/cindel [NOTES] [DISPLAY_NUMBER]
set -eu
program=$(realpath "$1")
notes=${2:-1000000}
display=${3:-471}
work=$(mktemp -d)
pid=; manager=; server=
# The program writes its settings as it ends: the folder goes after it.
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; kill $manager $server 2>/dev/null; rm -rf "$work"' EXIT

python3 - "$notes" "$work/song.mid" <<'EOF'
import struct, sys
notes, out = int(sys.argv[1]), sys.argv[2]
def vlq(n):
    b = [n & 0x7f]; n >>= 7
    while n: b.append(0x80 | (n & 0x7f)); n >>= 7
    return bytes(reversed(b))
def chunk(data): return b'MTrk' + struct.pack('>I', len(data)) + data
tracks = [chunk(b'\x00\xff\x51\x03\x07\xa1\x20\x00\xff\x58\x04\x04\x02\x18\x08\x00\xff\x2f\x00')]
for t in range(1, 16):
    ch = 9 if t == 10 else (t - 1 if t < 10 else t) % 16
    events = []
    for i in range(notes // 15):
        tick, key = i * 120 + 17, 36 + (i + t) % 48
        events += [(tick, bytes([0x90 | ch, key, 100])), (tick + 100, bytes([0x80 | ch, key, 0]))]
    events.sort(key=lambda e: e[0])
    data, last = bytearray(), 0
    for tick, message in events:
        data += vlq(tick - last) + message; last = tick
    tracks.append(chunk(bytes(data) + b'\x00\xff\x2f\x00'))
with open(out, 'wb') as f:
    f.write(b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), 480) + b''.join(tracks))
EOF

export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1600x1000x24 >/dev/null 2>&1 & server=$!
sleep 1
openbox >/dev/null 2>&1 & manager=$!
sleep 1
mkdir -p "$work/config" "$work/state"
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" "$program" "$work/song.mid" >"$work/log" 2>&1 &
pid=$!

# Until the program's CPU time stands still for two seconds.
settle() {
    local last=-1 now
    for _ in $(seq 300); do
        now=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        [ "$now" = "$last" ] && return
        last=$now
        sleep 2
    done
}
resident() {
    printf '%-12s %8.1f MB\n' "$1" "$(awk '/VmRSS/ {print $2 / 1024}' "/proc/$pid/status")"
}

# The import asks whether to restore control change macros: No.
xdotool search --sync --name '^Cindel$' >/dev/null
sleep 1
settle
xdotool mousemove 963 508 click 1
sleep 2
settle
resident opened
for step in 1 2 3; do
    for _ in 1 2 3 4 5; do
        xdotool mousemove 800 8 click 1; sleep 0.5
        xdotool mousemove 195 27 click 1; sleep 1
        xdotool key n; sleep 0.5
        xdotool key Return; sleep 1.5
        xdotool search --name '^Transpose$' >/dev/null && break
        xdotool key Escape; sleep 0.5; xdotool key Escape
    done
    sleep 1
    # "+1" in the interval list, then OK.
    xdotool mousemove 659 543 click 1; sleep 0.5
    xdotool mousemove 870 698 click 1; sleep 2
    settle
    resident "transpose$step"
done
for step in 1 2 3; do
    xdotool key ctrl+z
    sleep 1
    settle
    resident "undo$step"
done
