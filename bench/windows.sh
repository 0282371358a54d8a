#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine beside the Linux program, in one run, each
# in a virtual display of its own: the size of what a player downloads,
# the time until the window is there, and the CPU over 10 s on the idle
# main screen (under Wine: the game's process and all of Wine's together).
#   bench/windows.sh      (builds what is missing: build/ and build-windows/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
mapfile -t wine_packages < <(bytoman_packages windows-test)
bytoman_install_missing "${wine_packages[@]}"
[ -x "$root/build/bytoman" ] || bytoman_build "$root/build" -DBYTOMAN_TESTS=OFF -- bytoman
[ -f "$root/build-windows/exe/bytoman.exe" ] || "$root/scripts/build-windows"
export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
[ -d "$WINEPREFIX" ] || (unset DISPLAY && "$wine" wineboot --init >/dev/null 2>&1)

version=$(sed -n 's/^project(Bytoman VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
stripped=$(mktemp)
strip -o "$stripped" "$root/build/bytoman"
kib() { echo $(( ($(stat -c %s "$1") + 512) / 1024 )); }
linux_kib=$(kib "$stripped")
rm -f "$stripped"
exe_kib=$(kib "$root/build-windows/exe/bytoman.exe")
echo "Linux program, stripped:    $linux_kib KiB (and SDL2 and libpng from the system)"
echo "bytoman.exe, static:        $exe_kib KiB ($(awk -v a="$exe_kib" -v b="$linux_kib" 'BEGIN { printf "%.1f", a / b }')x)"
echo "the zip:                    $(kib "$root/build-windows/bytoman-$version-windows-x64.zip") KiB"
echo "the installer:              $(kib "$root/build-windows/bytoman-$version-setup.exe") KiB"

# wine_processes DISPLAY: the processes of this bench's Wine, started on
# its own display, whatever other Wines the machine runs.
wine_processes() {
    local pid
    for pid in $(pgrep -f 'wineserver|\.exe( |$)'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DISPLAY=$1" && echo "$pid"
    done
}
ticks() {  # ticks PID...: user and system time of the processes, in clock ticks
    local sum=0 pid
    for pid in "$@"; do sum=$((sum + $(awk '{print $14 + $15}' "/proc/$pid/stat"))); done
    echo "$sum"
}
percent() { awk -v d="$1" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * d / hz / 10 }'; }
# measure NAME COMMAND...: the window's time to appear and the idle CPU.
measure() {
    local name=$1
    shift
    bytoman_xvfb 1024x768x24
    local display=$XVFB_DISPLAY xvfb=$XVFB_PID
    local start=$SECONDS.0 t0
    t0=$(date +%s%N)
    DISPLAY=$display "$@" >/dev/null 2>&1 &
    local game=$!
    DISPLAY=$display xdotool search --sync --name '^Bytoman$' >/dev/null
    local shown=$(( ($(date +%s%N) - t0) / 1000000 ))
    sleep 3
    # The game's own process; under Wine also every process of Wine's own
    # (its server, its desktop, its device host), which run for any program:
    # those on this run's display, not the machine's other Wines.
    local own=("$game") all=("$game")
    if [ "$name" = Wine ]; then
        mapfile -t all < <(wine_processes "$display")
        local pid
        for pid in "${all[@]}"; do
            if tr '\0' '\n' <"/proc/$pid/cmdline" | grep -q 'bytoman\.exe$'; then
                own=("$pid")
                break
            fi
        done
    fi
    local own0 all0
    own0=$(ticks "${own[@]}")
    all0=$(ticks "${all[@]}")
    sleep 10
    local ownCpu allCpu
    ownCpu=$(percent $(($(ticks "${own[@]}") - own0)))
    allCpu=$(percent $(($(ticks "${all[@]}") - all0)))
    kill "$game" 2>/dev/null || true
    if [ "$name" = Wine ]; then "$wineserver" -k; fi
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    echo "$shown $ownCpu $allCpu"
}
"$wineserver" -k 2>/dev/null || true
read -r linux_ms linux_cpu _ < <(measure Linux "$root/build/bytoman")
read -r wine_ms wine_cpu wine_all < <(measure Wine "$wine" "$root/build-windows/exe/bytoman.exe")
echo "window shown:               Linux $linux_ms ms, Wine $wine_ms ms ($(awk -v a="$wine_ms" -v b="$linux_ms" 'BEGIN { printf "%.1f", a / b }')x)"
echo "idle main screen, CPU:      Linux $linux_cpu %, Wine $wine_cpu % of one core (with all of Wine's own processes $wine_all %)"
