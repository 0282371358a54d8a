#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `bytoman --record` in a real SDL window (SDL's offscreen driver, chosen, so
# nothing is shown), ended as a desktop ends it (SIGTERM) or killed:
#   - the header says every option that changes the game, given on the
#     command line or in the settings, and a replay that names none of them
#     plays the recording to its end;
#   - an old recording under the name is kept until the new one is whole,
#     and a kill leaves the old one and what was recorded in NAME.part,
#     which the next recording keeps;
#   - a file under the name that is no recording is not replaced.
#   tests/record_test.sh GAME SCRATCH_FOLDER
set -euo pipefail
game=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work/config/bytoman"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_VIDEO_EGL_DRIVER=none
export XDG_CONFIG_HOME=$work/config HOME=$work
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# until_read RECORDING: waits (20 s at most) until the game has read the
# pointer once into RECORDING.part.
until_read() {
    for _ in $(seq 200); do
        grep -q '^p ' "$1.part" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
# play RECORDING ARGS...: the game until it has read the pointer, then
# ended as a desktop ends it.
play() {
    local recording=$1
    shift
    rm -f "$recording.part"  # what a kill left, looked at already
    "$game" --record "$recording" "$@" >/dev/null 2>&1 &
    local pid=$!
    until_read "$recording" || fail "no reading was recorded into $recording.part"
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
}

# Each option that changes the game, from the command line and from the
# settings, is in the header; the replay, told nothing, plays it to its end.
while IFS='|' read -r what settings args words; do
    printf '%b' "$settings" >config/bytoman/settings
    rm -f game.recording
    # shellcheck disable=SC2086
    play game.recording $args
    header=$(head -1 game.recording 2>/dev/null || true)
    [ "$header" = "bytoman-recording 1 $("$game" --version | cut -d' ' -f2)$words" ] ||
        fail "$what: the header is \"$header\""
    : >config/bytoman/settings
    "$game" --replay game.recording --headless >replay.out 2>&1 || fail "$what: the replay failed: $(cat replay.out)"
done <<'EOF'
no option||| lang=ru
--comforts||--comforts| lang=ru comforts
--responsive||--responsive| lang=ru responsive
--lang en||--lang en| lang=en
all three||--lang en --responsive --comforts| lang=en responsive comforts
the settings' comforts|comforts = yes\n|| lang=ru comforts
the settings' three|lang = en\nresponsive = yes\ncomforts = yes\n|| lang=en responsive comforts
EOF

# An old recording stays until the new one is whole; a kill keeps it, and
# what was recorded goes to NAME.part.
: >config/bytoman/settings
echo "bytoman-recording 1 0.9" >old.recording
cp old.recording kept.recording
"$game" --record kept.recording >/dev/null 2>&1 &
pid=$!
until_read kept.recording || fail "no reading was recorded into kept.recording.part"
cmp -s kept.recording old.recording || fail "the old recording was changed while the game ran"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
cmp -s kept.recording old.recording || fail "a kill cost the old recording"
grep -q '^p [0-9]* 0 0 0$' kept.recording.part || fail "a kill left nothing of what was recorded in kept.recording.part"
# The next recording keeps what the kill left (the file a player sends),
# says so, and records beside it.
cp kept.recording.part crashed.part
"$game" --record kept.recording >/dev/null 2>started.err &
pid=$!
for _ in $(seq 200); do grep -q '^p ' kept.recording.2.part 2>/dev/null && break; sleep 0.1; done
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
cmp -s kept.recording.part crashed.part || fail "a new recording cut what the kill left in kept.recording.part"
grep -qx "bytoman: kept.recording.part, from a game that did not end, is kept; this game is recorded in kept.recording.2.part" started.err ||
    fail "the start did not say where the recording goes: $(cat started.err)"
head -1 kept.recording | grep -q '^bytoman-recording 1 [^0]' || fail "a whole recording did not replace the old one"
[ ! -e kept.recording.2.part ] || fail "a whole recording left its .part"
rm -f kept.recording.part crashed.part
play kept.recording
head -1 kept.recording | grep -q '^bytoman-recording 1 [^0]' || fail "a whole recording did not replace the old one"
[ ! -e kept.recording.part ] || fail "a whole recording left its .part"

# A save under the name (a typo) is no recording: refused, and kept.
printf '8000\r\n' >GAME.SAV
said=$(timeout -s TERM 5 "$game" --record GAME.SAV 2>&1) && fail "a recording over a save was not refused"
[ "$said" = "bytoman: GAME.SAV is there and is no recording: a recording does not replace it" ] ||
    fail "a recording over a save said: $said"
[ "$(cat GAME.SAV)" = $'8000\r' ] || fail "a recording over a save changed it"

if ((failures)); then
    echo "$failures failed; the files are in $work" >&2
    exit 1
fi
echo "Recordings say their options, and replace only a recording once whole."
