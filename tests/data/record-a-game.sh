#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a short game in the real window under Xvfb with xdotool and records
# it into tests/data/a-game.recording: a new game, the shops, a course, the
# Internet (a mailbox and a job), three days, a save and a load; then ends
# the game as a desktop does (SIGTERM, which SDL turns into a close).
#   tests/data/record-a-game.sh [path/to/bytoman]
# With BYTOMAN_WINDOW_SHOT=FILE it also keeps the window's last picture
# (xwd), to compare with the replay's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/bytoman}
saves=$(mktemp -d)
Xvfb :96 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$saves"' EXIT
sleep 1
export DISPLAY=:96
"$game" --scale 1 --save-dir "$saves" --record "$here/a-game.recording" &
pid=$!
sleep 1.5
read -r wx wy < <(xwininfo -name Bytoman | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
# hold X Y: the left button down at a surface point for 1.3 s, so that one
# reading of a screen loop sees it, then a rest.
hold() {
    xdotool mousemove $((wx + $1)) $((wy + $2)) mousedown 1
    sleep 1.3
    xdotool mouseup 1
    sleep 0.4
}
hold 560 270; hold 319 160; hold 319 60; hold 319 200          # PC: a modem, a 386, back
hold 560 310; hold 319 80; hold 319 110                        # Soft: QBasic
hold 560 350; hold 319 80; hold 319 110                        # Study: its course
hold 560 390; hold 319 105; hold 319 65                        # Internet: a mailbox
hold 319 85; hold 200 47; hold 319 175                         # the job site: NewSoft
hold 319 175                                                   # disconnect
hold 230 464; hold 230 464; hold 230 464                       # three days
hold 560 110; hold 319 65; xdotool type --delay 50 game1.sav; xdotool key Return; sleep 1.5   # save
hold 560 230; hold 337 91; hold 319 125; hold 304 175          # the game club, 2 hours, yes
hold 560 150; hold 319 65; xdotool type --delay 50 game1.sav; xdotool key Return; sleep 1.5   # load it back
hold 560 270; xdotool mousemove $((wx + 330)) $((wy + 100)); sleep 1.5   # the shop open, the memory offered
[ -n "${BYTOMAN_WINDOW_SHOT:-}" ] && xwd -id "$(xdotool search --name '^Bytoman$' | head -1)" -silent >"$BYTOMAN_WINDOW_SHOT"
kill -TERM $pid
wait $pid
echo "recorded: $(wc -l <"$here/a-game.recording") lines"
