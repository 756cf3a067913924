#!/bin/sh
# The program as a user meets it, on a real X display with a window manager:
# - settings that an earlier version kept beside the program move to the configuration folder
#   at the first start;
# - SIGTERM with a modified song writes the settings, keeps the song in the backup folder and
#   removes the instance socket; the next start says so, and SIGINT ends it the same way;
# - when the display goes away, the program ends at once and keeps a modified song too;
# - every end (close, SIGTERM, SIGINT, the display going away) writes the same settings files;
# - a second signal ends a program that is too busy for the first at once;
# - with the settings folder full, SIGTERM keeps a modified song beside it and says where.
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
busy_pid=
mounted=
cleanup() {
    for pid in $busy_pid $program_pid $manager_pid $display_pid; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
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

# A display with a window manager; the display number is the first free one from
# $PROGRAM_END_TEST_DISPLAY on.
display() {
    number=${PROGRAM_END_TEST_DISPLAY:-120}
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
}
display

start() {
    "$work/prog/cindel" "$@" >"$work/program.log" 2>&1 &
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

# The next start tells of the kept song in a box over the frame, once: the note in $1 goes.
told() {
    "$work/prog/cindel" >"$work/program.log" 2>&1 &
    program_pid=$!
    tries=0
    until [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -ge 2 ] &&
        ! grep -q "SessionEndBackup" "$1"; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] && kill -0 "$program_pid" 2>/dev/null || fail "the next start did not tell of the backup"
        sleep 0.1
    done
    sleep 1
}
told "$settings/Backup.ini"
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
wait "$manager_pid" "$display_pid" 2>/dev/null || true
manager_pid=
display_pid=

# Every end writes exactly the files a normal close writes. Each run starts from no settings,
# opens the same song (so that it enters the recent-file list), and ends one way.
song="$work/song.zms"
cp "$backup" "$song"
display
for end in close TERM INT display; do
    rm -rf "$settings"
    start "$song"
    case $end in
    close)
        frame=$(xdotool search --onlyvisible --pid "$program_pid" | head -1)
        xdotool windowactivate --sync "$frame" >/dev/null 2>&1 || true
        xdotool key alt+F4
        ended "a normal close" ;;
    display)
        # The server alone: a window manager that quits first would move the windows about.
        kill -TERM "$display_pid"
        ended "the display went away" 1
        wait "$manager_pid" "$display_pid" 2>/dev/null || true
        display ;;
    *)
        kill "-$end" "$program_pid"
        ended "SIG$end" ;;
    esac
    grep -q "$song" "$settings/FileHistory.ini" 2>/dev/null || fail "the recent-file list lacks the song after the end by $end"
    rm -rf "$work/after-$end"
    cp -r "$settings" "$work/after-$end"
    [ "$end" = close ] || diff -r "$work/after-close" "$work/after-$end" >&2 ||
        fail "the end by $end wrote other settings than a normal close"
done

# A start that is busy (it waits for the running instance to end, as after a preferences
# relaunch) cannot get to a signal; a second one ends it at once with one line on standard
# error, while the instance it waits for runs on.
start
"$work/prog/cindel" "/config$work/export.zmc" "/wp$program_pid" /exportconfig >"$work/busy.log" 2>&1 &
busy_pid=$!
# Its handlers are in place once SIGTERM (bit 15 of the caught signals' mask) is caught.
tries=0
until mask=$(awk '/^SigCgt/ { print $2 }' "/proc/$busy_pid/status" 2>/dev/null) &&
    [ $((0x${mask#"${mask%????}"} & 0x4000)) -ne 0 ]; do
    tries=$((tries + 1))
    [ $tries -lt 300 ] && kill -0 "$busy_pid" 2>/dev/null || fail "the busy start did not get to its signal handlers"
    sleep 0.1
done
kill -TERM "$busy_pid"
sleep 0.5
kill -TERM "$busy_pid"
status=0
wait "$busy_pid" || status=$?
busy_pid=
[ "$status" -eq 143 ] || { cat "$work/busy.log" >&2; fail "the busy start ended with status $status after two signals"; }
[ "$(grep -c "at once" "$work/busy.log")" -eq 1 ] || { cat "$work/busy.log" >&2; fail "the busy start did not say that it ended at once"; }
kill -0 "$program_pid" 2>/dev/null || fail "the instance the busy start waited for ended too"
kill -TERM "$program_pid"
ended SIGTERM

# The settings folder fills up under a modified song: a 1 MB file system filled while the
# program runs where mounting is allowed, else a file where the backup folder would be (which
# refuses root too). SIGTERM keeps the song beside it under a new name, says where in one line,
# and the next start tells it.
mkdir -p "$work/full" "$work/songs"
rm -rf "$settings"
note="$settings/Backup.ini"
if mount -t tmpfs -o size=1m tmpfs "$work/full" 2>/dev/null; then
    mounted="$work/full"
    export XDG_CONFIG_HOME="$work/full"
    settings="$work/full/cindel"
    # Backup.ini cannot be written either: the note goes to the state folder.
    note="$HOME/.local/state/cindel/Backup.ini"
else
    echo "mounting a small file system is not allowed here: a file stands for the full backup folder"
    mkdir -p "$settings"
    : >"$settings/Backup"
fi
cp "$song" "$work/songs/song.zms"
start "$work/songs/song.zms"
[ -z "$mounted" ] || dd if=/dev/zero of="$work/full/filler" bs=4096 >/dev/null 2>&1 || true
edit
kill -TERM "$program_pid"
ended "SIGTERM on a full settings folder"
kept="$work/songs/song_backup.zms"
[ "$(head -c 18 "$kept" 2>/dev/null)" = "CindelSequenceData" ] || fail "the song was not kept beside it in $kept"
cmp -s "$song" "$work/songs/song.zms" || fail "keeping the song changed the song itself"
[ "$(grep -c "^cindel: the modified song was kept in $kept\$" "$work/program.log")" -eq 1 ] ||
    fail "standard error did not say once where the song went"
grep -q "SessionEndBackup=$kept" "$note" || fail "the kept song was not noted in $note"
rm -f "$work/full/filler"
told "$note"
kill -TERM "$program_pid"
ended SIGTERM
echo "passed"
