#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Bytoman needs on Debian 12 (the lists are in packages.txt)
# and builds it, a line a step; each step's whole output goes to a log in
# the build folder, shown only when the step fails. Sourced by ./play and
# ./run-tests.
set -euo pipefail

BYTOMAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BYTOMAN_LOGS=${BYTOMAN_LOGS:-$BYTOMAN_ROOT/build/logs}

# bytoman_packages PURPOSE...: the packages of those lines of packages.txt
bytoman_packages() {
    local purpose
    for purpose in "$@"; do
        awk -v p="$purpose" '$1 == p { for (i = 2; i <= NF; ++i) print $i }' "$BYTOMAN_ROOT/packages.txt"
    done
}

# bytoman_step NAME COMMAND...: runs the command with its output in NAME.log;
# when it fails, says the log's first errors (or its last lines) and where
# it is.
bytoman_step() {
    local name=$1
    shift
    mkdir -p "$BYTOMAN_LOGS"
    local log=$BYTOMAN_LOGS/$name.log
    if ! "$@" >"$log" 2>&1; then
        grep -m 20 -iE '(^|[^a-z])(error|failed|fatal)([^a-z]|$)' "$log" >&2 || tail -n 20 "$log" >&2
        echo "bytoman: $name failed; its whole output is in $log" >&2
        return 1
    fi
}

# bytoman_missing PACKAGE...: those of them not installed.
bytoman_missing() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

# Without root, nothing is installed: the line to run names every package
# the whole command will need (BYTOMAN_WILL_NEED: the purposes past build
# and run that the calling script goes on to), said once, and the script
# ends with exit code 3.
bytoman_cannot_install() {  # bytoman_cannot_install WHY PACKAGE...
    local why=$1 all
    shift
    mapfile -t all < <(bytoman_missing "$@" $(bytoman_packages build run ${BYTOMAN_WILL_NEED:-}) | sort -u)
    echo "bytoman: $why" >&2
    echo "bytoman: these Debian packages are missing: ${all[*]}" >&2
    echo "bytoman: as root, run:" >&2
    echo "  apt-get update && env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${all[*]}" >&2
    echo "bytoman: then run $0 again" >&2
    exit 3
}

# bytoman_sudo_refusal: why sudo cannot install for this user here, said on
# stdout; fails (says nothing) when sudo can.
bytoman_sudo_refusal() {
    local user
    user=$(id -un)
    if ! command -v sudo >/dev/null; then
        echo "installing needs root, and there is no sudo"
        return 0
    fi
    # Let in without a password, or with one given a moment ago.
    sudo -n true 2>/dev/null && return 1
    # Otherwise sudo says "a password is required" to a user it would let in
    # and to one it would not; Debian's sudoers lets in the group sudo
    # (admin on older systems, wheel on others).
    if ! id -nG | tr ' ' '\n' | grep -qxE 'sudo|admin|wheel'; then
        echo "installing needs root, and $user may not use sudo"
        return 0
    fi
    # sudo asks for the password on the terminal; with none (a file manager,
    # an IDE, a script) it cannot.
    if ! { : </dev/tty; } 2>/dev/null; then
        echo "installing needs root, and sudo has no terminal to ask for $user's password on"
        return 0
    fi
    echo "Installing needs root: sudo may ask for your password." >&2
    return 1
}

bytoman_install_missing() {  # bytoman_install_missing PACKAGE...
    local missing
    mapfile -t missing < <(bytoman_missing "$@")
    ((${#missing[@]})) || return 0
    local as=() refusal
    if [ "$(id -u)" -ne 0 ]; then
        refusal=$(bytoman_sudo_refusal) && bytoman_cannot_install "$refusal" "${missing[@]}"
        as=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # sudo keeps no environment, so the variables go through env.
    # Another install running (a second script) is waited for, not failed.
    local apt=("${as[@]}" env DEBIAN_FRONTEND=noninteractive DEBCONF_NONINTERACTIVE_SEEN=true apt-get -q -y
               -o Dpkg::Use-Pty=0 -o DPkg::Lock::Timeout=600)
    # Each install keeps its own log.
    local stamp
    stamp=$(date +%Y%m%d-%H%M%S)-$$
    # The package lists are fetched once a run, the scripts it starts included.
    if [ -z "${BYTOMAN_APT_UPDATED:-}" ]; then
        bytoman_step "install-$stamp" "${apt[@]}" update
        export BYTOMAN_APT_UPDATED=1
        # apt-get only warns where the lists could not be fetched (no network).
        BYTOMAN_APT_UNFETCHED=$(bytoman_unfetched "$BYTOMAN_LOGS/install-$stamp.log")
        export BYTOMAN_APT_UNFETCHED
    fi
    if [ -n "${BYTOMAN_APT_UNFETCHED:-}" ]; then
        local log=$BYTOMAN_LOGS/install-packages-$stamp.log
        "${apt[@]}" install --no-install-recommends "${missing[@]}" >"$log" 2>&1 && return 0
        echo "bytoman: $BYTOMAN_APT_UNFETCHED, so ${missing[*]} cannot be installed; the whole output is in $log" >&2
        return 1
    fi
    bytoman_step "install-packages-$stamp" "${apt[@]}" install --no-install-recommends "${missing[@]}"
}

# bytoman_chromium_sandbox_problem: the one line to say where chromium
# cannot start its own sandbox for this user (a machine with no user
# namespaces for users), before any test waits on it; nothing where it
# starts, or where it runs as root (the tests give root --no-sandbox).
bytoman_chromium_sandbox_problem() {
    [ "$(id -u)" -eq 0 ] && return 0
    local chromium=${CHROMIUM:-chromium} out
    out=$("$chromium" --headless=new --disable-gpu --no-first-run --user-data-dir="$(mktemp -d)" \
          --dump-dom about:blank 2>&1 >/dev/null) && return 0
    grep -q "No usable sandbox" <<<"$out" || return 0
    echo "bytoman: chromium cannot start its sandbox as $(id -un) here (no user namespaces for users): install Debian's chromium-sandbox as root (apt-get install chromium-sandbox), or run the tests as root"
}

# bytoman_unfetched LOG: what apt-get update's log says it could not fetch,
# from where and why, as a clause; nothing where it fetched all.
bytoman_unfetched() {
    awk '/^Err:/ { from = $2; getline; sub(/^ +/, ""); print "the package lists could not be fetched from " from " (" $0 ")"; exit }' "$1"
}

# bytoman_ctest DIR [CTEST_ARGS...]: runs the tests built in DIR, the whole output in
# DIR/logs/ctest.log. Says ctest's summary; when a test fails, each failing
# test's name and the first lines it wrote, and where the log is.
bytoman_ctest() {
    local dir=$1 log=$1/logs/ctest.log
    shift
    mkdir -p "$dir/logs"
    if (cd "$dir" && ctest --output-on-failure -j"$(nproc)" "$@") >"$log" 2>&1; then
        grep -E '^[0-9]+% tests passed' "$log"
        return 0
    fi
    bytoman_failed_tests <"$log"
    grep -E '^[0-9]+% tests passed' "$log" || true
    echo "bytoman: the tests' whole output is in $log" >&2
    return 1
}

# bytoman_failed_tests <CTEST_LOG: each failed test of ctest's output and
# the first lines it wrote past GoogleTest's own.
bytoman_failed_tests() {
    awk '
        / Test +#[0-9]+: / {
            failed = $0 !~ /(Passed|Skipped) +[0-9.]+ sec/
            if (failed) { print "  failed: " $4; shown = 0 }
            next
        }
        /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ { failed = 0; next }
        failed && shown < 6 && !/^(Running main|Note: Google Test filter|\[ *(=+|-+|RUN|OK|PASSED) *\]|[[:space:]]*$)/ {
            print "    " $0
            ++shown
        }' >&2
}

# bytoman_xvfb SCREEN: starts Xvfb (SCREEN as WIDTHxHEIGHTxDEPTH) on a
# display no server answers on, which Xvfb itself picks, and waits until it
# takes clients; sets XVFB_DISPLAY (":N") and XVFB_PID.
bytoman_xvfb() {
    local fifo number
    fifo=$(mktemp -d)/display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    if ! read -r -t 30 number <"$fifo"; then
        rm -rf "${fifo%/display}"
        echo "bytoman: Xvfb did not start" >&2
        return 1
    fi
    rm -rf "${fifo%/display}"
    XVFB_DISPLAY=:$number
}

bytoman_build() {  # bytoman_build DIR [cmake options...] [-- targets...]
    local dir=$1
    shift
    local options=() targets=()
    while (($#)) && [ "$1" != -- ]; do options+=("$1"); shift; done
    (($#)) && shift && targets=("$@")
    echo "Building in ${dir#"$BYTOMAN_ROOT"/}…"
    local name
    name=$(basename "$dir")
    bytoman_step "$name-configure" cmake -S "$BYTOMAN_ROOT" -B "$dir" "${options[@]}"
    bytoman_step "$name" cmake --build "$dir" -j"$(nproc)" ${targets[@]+--target "${targets[@]}"}
}

# What the build needs, with what the calling script will need later, in
# one install.
mapfile -t BYTOMAN_BUILD_PACKAGES < <(bytoman_packages build run ${BYTOMAN_WILL_NEED:-})
bytoman_install_missing "${BYTOMAN_BUILD_PACKAGES[@]}"
