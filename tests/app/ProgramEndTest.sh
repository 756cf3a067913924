#!/bin/sh
# The program as a user meets it, on a real X display with a window manager:
# - settings that an earlier version kept beside the program move to the configuration folder
#   at the first start;
# - SIGTERM with a modified song writes the settings, keeps the song in the backup folder and
#   removes the instance socket; the next start says so, and SIGINT ends it the same way;
# - when the display goes away, the program ends at once and keeps a modified song too.
#
# Usage: ProgramEndTest.sh <program>. Exits 77 (skipped) without Xvfb, openbox or xdotool.
set -eu
program=$(readlink -f "$1")
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/program-end.XXXXXX")
display_pid=
manager_pid=
program_pid=
cleanup() {
    for pid in $program_pid $manager_pid $display_pid; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    exit 1
}

# A copy of the program with its data beside it, and old settings where earlier versions kept them.
mkdir -p "$work/prog" "$work/config" "$work/home"
mkdir -m 700 "$work/run"
cp "$program" "$work/prog/cindel"
for folder in System Module manual; do
    [ -d "$(dirname "$program")/$folder" ] && cp -r "$(dirname "$program")/$folder" "$work/prog/"
done
old="$work/prog/IniFiles/$(id -un)"
mkdir -p "$old/Dialog"
printf '[General]\r\nMultiBoot=1\r\nMarker=42\r\n' >"$old/System.ini"
printf '[General]\r\nStep=7\r\n' >"$old/Dialog/Old.ini"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
settings="$work/config/cindel"
socket="$work/run/cindel/RusmetSoftMelvok"

number=120
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
export DISPLAY=":$number"
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "the X server did not start"
    sleep 0.1
done
openbox >/dev/null 2>&1 &
manager_pid=$!
sleep 1

start() {
    "$work/prog/cindel" >"$work/program.log" 2>&1 &
    program_pid=$!
    tries=0
    until [ -S "$socket" ] && xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] && kill -0 "$program_pid" 2>/dev/null || fail "the program showed no window"
        sleep 0.1
    done
    sleep 2
}
# Waits for the program to end by itself and checks that it ended with status $2 (0 when not
# given, and then without leaving its instance socket).
ended() {
    tries=0
    while kill -0 "$program_pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "the program did not end after $1"
        sleep 0.1
    done
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq "${2:-0}" ] || fail "the program ended with status $status after $1"
    [ "${2:-0}" -ne 0 ] || [ ! -e "$socket" ] || fail "the instance socket is left after $1"
}

start
grep -q "Marker=42" "$settings/System.ini" || fail "the old System.ini was not moved"
grep -q "Step=7" "$settings/Dialog/Old.ini" || fail "the old Dialog folder was not moved"
[ ! -e "$work/prog/IniFiles" ] || fail "the old settings folder is still beside the program"

# An edit: the event list takes the focus and its first event is deleted. A busy machine may
# take the keys before the window is ready for them, so they are pressed again each second; the
# bound of 20 s is one only a hang reaches.
edit() {
    frame=$(xdotool search --onlyvisible --pid "$program_pid" | head -1)
    tries=0
    until xdotool getwindowname "$frame" | grep -q '\*'; do
        if [ $((tries % 10)) -eq 0 ]; then
            xdotool windowactivate --sync "$frame" >/dev/null 2>&1 || true
            xdotool key F4 Delete
        fi
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "the edit did not mark the song modified"
        sleep 0.1
    done
}
edit

kill -TERM "$program_pid"
ended SIGTERM
backup="$settings/Backup/noname.zms"
[ -f "$backup" ] || fail "the modified song was not kept in $backup"
[ "$(head -c 18 "$backup")" = "CindelSequenceData" ] || fail "the backup is no song file"
grep -q "SessionEndBackup=$backup" "$settings/Backup.ini" || fail "the backup was not noted for the next start"
ls "$settings"/Window*.ini >/dev/null 2>&1 || fail "the window settings were not written"
grep -q "WindowPlacement" "$settings"/Window*.ini || fail "the window placement was not written"

# The next start tells of the kept song in a box over the frame, once.
"$work/prog/cindel" >"$work/program.log" 2>&1 &
program_pid=$!
tries=0
until [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -ge 2 ] &&
    ! grep -q "SessionEndBackup" "$settings/Backup.ini"; do
    tries=$((tries + 1))
    [ $tries -lt 300 ] && kill -0 "$program_pid" 2>/dev/null || fail "the next start did not tell of the backup"
    sleep 0.1
done
sleep 1
kill -INT "$program_pid"
ended SIGINT

# The display goes away under a modified song: the program ends by itself, soon, and keeps it.
rm -f "$backup"
start
edit
kill -TERM "$manager_pid" "$display_pid"
ended "the display went away" 1
[ -f "$backup" ] || fail "the modified song was not kept when the display went away"
grep -q "SessionEndBackup=$backup" "$settings/Backup.ini" || fail "the backup after the display went away was not noted"
echo "passed"
