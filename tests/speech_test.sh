#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --speak in a window that shows nothing, against a speech-dispatcher of the
# test's own whose voice writes what it is given to a file: the main screen
# is said as the game starts, in the game's language and its voice, its
# dollars and salary as words, the keys told after it. With no daemon
# there, one line says so and the game plays on.
#   tests/speech_test.sh BYTOMAN WORK
set -euo pipefail
game=$1 work=$2
rm -rf "$work"
mkdir -p "$work/conf/modules" "$work/logs" "$work/home"
# The daemon's socket and what its voice writes, in a short path of their
# own: a socket's path has a limit, and the voice's command line takes no
# quoted one (the work folder may have spaces and Cyrillic in it).
run=$(mktemp -d)
export HOME=$work/home SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_VIDEO_EGL_DRIVER=none
unset XDG_CONFIG_HOME XDG_DATA_HOME
cat >"$work/conf/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "$run/sock"
AudioOutputMethod "libao"
Timeout 0
LogLevel 3
AddModule "said" "sd_generic" "said.conf"
DefaultModule said
CONF
cat >"$work/conf/modules/said.conf" <<CONF
GenericExecuteSynth "printf '%s %s\\\\n' \$LANGUAGE \\'\$DATA\\' >> $run/said.txt"
GenericCmdDependency "printf"
AddVoice "ru" "male1" "ru"
AddVoice "en" "male1" "en"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
CONF
speech-dispatcher -s -C "$work/conf" -m /usr/lib/speech-dispatcher-modules -c unix_socket -S "$run/sock" -t 0 \
    -P "$run/pid" -L "$work/logs" >"$work/daemon.out" 2>&1 &
daemon=$!
trap 'kill $daemon 2>/dev/null || true; rm -rf "$run"' EXIT
for _ in $(seq 50); do [ -S "$run/sock" ] && break; sleep 0.1; done
fail() { echo "speech_test: $*" >&2; exit 1; }

# play ADDRESS ARGS...: the game until it said something (or 5 s), then
# closed as by a signal
play() {
    local address=$1
    shift
    SPEECHD_ADDRESS=unix_socket:$address "$game" --speak "$@" >"$work/out" 2>"$work/err" &
    local pid=$!
    for _ in $(seq 50); do
        grep -q "F4" "$run/said.txt" 2>/dev/null && break
        [ -s "$work/err" ] && break
        sleep 0.1
    done
    sleep 0.2
    kill -TERM "$pid"
    wait "$pid" || fail "the game ended with $? ($(cat "$work/err"))"
}
heard() {  # the first line the voice wrote
    head -n 1 "$run/said.txt" 2>/dev/null || true
}

play "$run/sock"
[ "$(heard)" = "ru Байтоман." ] || fail "the Russian game said first, in its voice: '$(heard)'"
grep -qx "ru  Веселость: 100%." "$run/said.txt" || fail "the main screen was not said whole, to the panel's last row: $(cat "$run/said.txt")"
grep -qx "ru  Зарплата: 200 долларов, системщик." "$run/said.txt" || fail "the salary not said as words: $(cat "$run/said.txt")"
grep -qx "ru  F2 весь экран, F3 панель, F4 ещё раз." "$run/said.txt" || fail "the keys not told: $(cat "$run/said.txt")"
[ ! -s "$work/err" ] || fail "it said on stderr: $(cat "$work/err")"
rm -f "$run/said.txt"
play "$run/sock" --lang en
[ "$(heard)" = "en Bytoman." ] || fail "the English game said first, in its voice: '$(heard)'"

rm -f "$run/said.txt"
play "$run/none"
grep -q "^bytoman: --speak: no speech-dispatcher answers.*; the game plays on without it$" "$work/err" ||
    fail "no daemon, and the game said: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than one line: $(cat "$work/err")"
echo "speech_test: passed"
