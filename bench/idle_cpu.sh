#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the SDL build under Xvfb: time until the window is shown, CPU over
# 10 s on the idle main screen (a loop of 1000 ms waits) and with the
# no-modem box open (a modal poll loop), and peak resident memory.
#   bench/idle_cpu.sh [path/to/bytoman]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/bytoman}
source "$root/scripts/setup.sh"
bytoman_install_missing xvfb xdotool
[ -x "$game" ] || bytoman_build "$root/build"
bytoman_xvfb 1280x1024x24
xvfb=$XVFB_PID
trap 'kill $game_pid $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$XVFB_DISPLAY
start=$(date +%s%N)
"$game" &
game_pid=$!
xdotool search --sync --name '^Bytoman$' >/dev/null
shown=$(( ($(date +%s%N) - start) / 1000000 ))
echo "window shown after ${shown} ms"
sleep 2

ticks() { awk '{print $14 + $15}' /proc/$game_pid/stat; }
cpu_over_10s() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks)
    sleep 10
    after=$(ticks)
    awk -v d=$((after - before)) -v hz=$hz 'BEGIN { printf "%.2f%% of one core\n", 100 * d / hz / 10 }'
}
echo -n "idle main screen: "; cpu_over_10s
# The window is 640x480 at scale 2 on a 1280x1024 screen: "Internet" is at (560,390) on the surface.
win=$(xdotool search --name '^Bytoman$' | head -1)
xdotool mousemove --window "$win" 1120 780 mousedown 1
sleep 1.5
xdotool mouseup 1 mousemove --window "$win" 700 400
sleep 1
echo -n "no-modem box open: "; cpu_over_10s
echo "peak resident memory: $(awk '/VmHWM/ {print $2, $3}' /proc/$game_pid/status)"
