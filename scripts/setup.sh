#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Bytoman needs on Debian 12 (the lists are in packages.txt)
# and builds it, a line a step; each step's whole output goes to a log in
# the build folder, shown only when the step fails. Sourced by ./play and
# ./run-tests.
set -euo pipefail

BYTOMAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BYTOMAN_LOGS=$BYTOMAN_ROOT/build/logs

# bytoman_packages PURPOSE...: the packages of those lines of packages.txt
bytoman_packages() {
    local purpose
    for purpose in "$@"; do
        awk -v p="$purpose" '$1 == p { for (i = 2; i <= NF; ++i) print $i }' "$BYTOMAN_ROOT/packages.txt"
    done
}

# bytoman_step NAME COMMAND...: runs the command with its output in NAME.log,
# printed when it fails.
bytoman_step() {
    local name=$1
    shift
    mkdir -p "$BYTOMAN_LOGS"
    local log=$BYTOMAN_LOGS/$name.log
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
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
# and run that the calling script goes on to), said once.
bytoman_cannot_install() {  # bytoman_cannot_install WHY PACKAGE...
    local why=$1 all
    shift
    mapfile -t all < <(bytoman_missing "$@" $(bytoman_packages build run ${BYTOMAN_WILL_NEED:-}) | sort -u)
    echo "bytoman: $why" >&2
    echo "bytoman: these Debian packages are missing: ${all[*]}" >&2
    echo "bytoman: as root, run:" >&2
    echo "  env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${all[*]}" >&2
    exit 1
}

bytoman_install_missing() {  # bytoman_install_missing PACKAGE...
    local missing
    mapfile -t missing < <(bytoman_missing "$@")
    ((${#missing[@]})) || return 0
    local as=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || bytoman_cannot_install "installing needs root, and there is no sudo" "${missing[@]}"
        # sudo -n -l fails asking for a password when the user may use
        # sudo, and fails otherwise when the user may not.
        local listed
        if ! listed=$(sudo -n -l 2>&1) && ! grep -qi password <<<"$listed"; then
            bytoman_cannot_install "installing needs root, and sudo does not let $(id -un) in" "${missing[@]}"
        fi
        echo "Installing needs root: sudo may ask for your password."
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
    bytoman_step "install-$stamp" "${apt[@]}" update
    bytoman_step "install-packages-$stamp" "${apt[@]}" install --no-install-recommends "${missing[@]}"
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

mapfile -t BYTOMAN_BUILD_PACKAGES < <(bytoman_packages build run)
bytoman_install_missing "${BYTOMAN_BUILD_PACKAGES[@]}"
