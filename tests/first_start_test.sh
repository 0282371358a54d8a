#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's first start where it has no settings yet says, in one line
# on stdout, that the comforts exist; a start with settings, or with a
# comfort asked for, says nothing. In a real SDL window (SDL's offscreen
# driver, so nothing is shown), ended as a desktop ends it (SIGTERM).
#   tests/first_start_test.sh GAME SCRATCH_FOLDER
set -euo pipefail
game=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_VIDEO_EGL_DRIVER=none
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work
unset DISPLAY WAYLAND_DISPLAY
line="bytoman: comforts of today are there when asked for: --responsive (each click counts at once) and --comforts (see bytoman --help)"
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# start ARGS...: the game's stdout in its first 3 seconds, then it is ended.
start() {
    "$game" "$@" >out.txt 2>err.txt &
    local pid=$!
    sleep 3
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    cat out.txt
}

[ "$(start --comforts)" = "" ] || fail "with --comforts asked for, it told of them"
rm -rf config
[ "$(start)" = "$line" ] || fail "the first start said: $(cat out.txt) (stderr: $(cat err.txt))"
[ -s config/bytoman/settings ] || fail "the first start left no settings"
[ "$(start)" = "" ] || fail "the second start said: $(cat out.txt)"
exit $((failures > 0))
