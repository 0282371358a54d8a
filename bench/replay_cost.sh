#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The time and peak memory of a headless replay of a long recording (two
# million readings of the main screen, 44 MB); given another build's
# bytoman (for before and after), runs it on the same recording in the same
# run and prints the ratios. Needs /usr/bin/time (Debian's `time`).
#   bench/replay_cost.sh [OTHER_BYTOMAN]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
bytoman_install_missing time
game=$root/build/bytoman
[ -x "$game" ] || bytoman_build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBYTOMAN_TESTS=OFF -- bytoman
other=${1:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$("$game" --version | cut -d' ' -f2)
awk -v v="$version" 'BEGIN { print "bytoman-recording 1 " v; for (i = 0; i < 2000000; ++i) printf "p %d 320 240 0\n", i * 300 }' \
    >"$scratch/long.recording"

# cost GAME: "seconds kilobytes" of its replay (it ends when the readings run out)
cost() {
    /usr/bin/time -f '%e %M' -o "$scratch/cost" "$1" --headless --replay "$scratch/long.recording" >/dev/null 2>&1 || true
    tail -n 1 "$scratch/cost"
}
read -r s kb < <(cost "$game")
printf '%-10s %10s %12s\n' "" seconds "peak KB"
printf '%-10s %10.2f %12d\n' this "$s" "$kb"
if [ -n "$other" ]; then
    read -r os okb < <(cost "$other")
    printf '%-10s %10.2f %12d\n' other "$os" "$okb"
    awk -v s="$s" -v os="$os" -v kb="$kb" -v okb="$okb" 'BEGIN { printf "%-10s %10.2f %12.2f\n", "ratio", s / os, kb / okb }'
fi
