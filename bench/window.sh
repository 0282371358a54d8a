#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the SDL window side by side, in one run under one Xvfb, from the
# X server's own events (bench/probe/x_probe.cpp): exec to the window
# mapped, exec to the first frame, threads, peak memory at scale 1 and 2,
# 20 presses on a message box's Ok to the box's disappearance, and 11
# such presses with every click counted at once at scales 1 to 3. Beside
# the game stand a minimal SDL2 window with SDL's default renderer (and its
# answer to a press), another build of the game if one is given (for
# before and after), and DOSBox if it is installed. Prints medians of 11
# runs, the game's ratios to them, and the goals.
#   bench/window.sh [OTHER_BYTOMAN]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
bytoman_install_missing xvfb libx11-dev libxtst-dev
game=$root/build/bytoman
[ -x "$game" ] || bytoman_build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
other=${1:-}
out=$root/build/bench
mkdir -p "$out"
# A home of its own, so that no remembered window or comfort of the user's counts.
HOME=$(mktemp -d)
export HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME
g++ -O2 -std=c++20 -o "$out/x_probe" "$root/bench/probe/x_probe.cpp" -lX11 -lXtst
g++ -O2 -std=c++20 -o "$out/sdl_window" "$root/bench/probe/sdl_window.cpp" $(pkg-config --cflags --libs sdl2)

xvfb_pid=
start_x() {  # start_x WIDTHxHEIGHT
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    bytoman_xvfb "$1x24"
    xvfb_pid=$XVFB_PID
    export DISPLAY=$XVFB_DISPLAY
}
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null || true' EXIT

row() {  # row NAME PROBE-ARGS...: one line of the table
    local name=$1
    shift
    local log=$out/probe-$name.txt
    : >"$log"
    for _ in $(seq 11); do "$out/x_probe" "$@" >>"$log" 2>/dev/null || true; done
    local m f t r
    m=$(awk '$1 == "mapped_ms" {print $2}' "$log" | sort -n | awk '{v[NR]=$1} END {print NR ? v[int((NR+1)/2)] : "n/a"}')
    f=$(awk '$1 == "first_frame_ms" {print $2}' "$log" | sort -n | awk '{v[NR]=$1} END {print NR ? v[int((NR+1)/2)] : "n/a"}')
    t=$(awk '$1 == "threads" {print $2}' "$log" | sort -n | tail -1)
    r=$(awk '$1 == "peak_rss_kib" {print $2}' "$log" | sort -n | tail -1)
    printf '%-22s %10s %14s %8s %14s\n' "$name" "$m" "$f" "$t" "$(awk -v k="${r:-0}" 'BEGIN {printf "%.1f MiB", k / 1024}')"
    echo "$name $m $f $t $r" >>"$out/table.txt"
}

: >"$out/table.txt"
start_x 1024x768
echo "scale 1 (Xvfb 1024x768), medians of 11 runs"
printf '%-22s %10s %14s %8s %14s\n' "" "mapped ms" "1st frame ms" threads "peak RSS"
row bytoman -- "$game"
[ -n "$other" ] && row other-bytoman -- "$other"
row minimal-sdl-window -- "$out/sdl_window"
if command -v dosbox >/dev/null; then
    row dosbox --frame any -- dosbox
else
    echo "(DOSBox is not installed: no column for it)"
fi
start_x 1600x1200
echo "scale 2 (Xvfb 1600x1200)"
row bytoman-scale2 -- "$game"
[ -n "$other" ] && row other-bytoman-scale2 -- "$other"
start_x 1024x768
echo "20 presses: on \"About\" to its box shown, on the box's Ok to the box gone"
"$out/x_probe" --presses 20 -- "$game" | awk '$1 ~ /^press_/ {print "  bytoman " $0}'
[ -n "$other" ] && "$out/x_probe" --presses 20 -- "$other" | awk '$1 ~ /^press_/ {print "  other-bytoman " $0}'

# A press answered with every click counted at once, by the scale: the
# game's box gone after a press on its Ok, the minimal program's white.
echo "11 presses with --responsive, medians: on the box's Ok to the box gone"
: >"$out/presses.txt"
for scale in 1 2 3; do
    start_x "$(( 640 * scale + 200 ))x$(( 480 * scale + 160 ))"
    for who in bytoman ${other:+other-bytoman}; do
        program=$game
        [ "$who" = other-bytoman ] && program=$other
        ms=$("$out/x_probe" --presses 11 -- "$program" --responsive --scale "$scale" | awk '$1 == "press_box_median_ms" {print $2}')
        printf '  %-14s scale %d  %6s ms\n' "$who" "$scale" "${ms:-n/a}"
        echo "$who $scale ${ms:-0}" >>"$out/presses.txt"
    done
    if [ "$scale" = 1 ]; then
        ms=$("$out/x_probe" --flashes 11 -- "$out/sdl_window" | awk '$1 == "press_flash_median_ms" {print $2}')
        printf '  %-14s scale 1  %6s ms\n' minimal-sdl "${ms:-n/a}"
        echo "minimal-sdl 1 ${ms:-0}" >>"$out/presses.txt"
    fi
done
start_x 1024x768

echo "ratios (bytoman / the other):"
awk '{name[NR] = $1; f[$1] = $3; r[$1] = $5}
     END {
       for (i = 2; i <= NR; ++i) {
         n = name[i]
         if (n ~ /scale2/) { if (n != "bytoman-scale2" && r[n] > 0) printf "  scale 2, to %s: peak RSS %.2f\n", n, r["bytoman-scale2"] / r[n]; continue }
         if (f[n] > 0 && r[n] > 0) printf "  to %s: first frame %.2f, peak RSS %.2f\n", n, f["bytoman"] / f[n], r["bytoman"] / r[n]
       }
     }' "$out/table.txt"
echo "goals:"
awk 'FNR == NR { f[$1] = $3; next } { p[$1 " " $2] = $3 }
     END {
       if (f["minimal-sdl-window"] > 0)
         printf "  first frame to the minimal SDL2 program: %.2f (at most 1)\n", f["bytoman"] / f["minimal-sdl-window"]
       if (f["dosbox"] > 0) printf "  first frame to DOSBox: %.2f (at most 0.8)\n", f["bytoman"] / f["dosbox"]
       if (p["bytoman 1"] > 0) printf "  a press at scale 3 to scale 1: %.2f (at most 1.2)\n", p["bytoman 3"] / p["bytoman 1"]
       if (p["minimal-sdl 1"] > 0)
         printf "  a press at scale 1 to the minimal SDL2 program: %.2f (at most 1.3)\n", p["bytoman 1"] / p["minimal-sdl 1"]
     }' "$out/table.txt" "$out/presses.txt"
