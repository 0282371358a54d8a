#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, playing and testing Bytoman needs on Debian 12,
# then configures and builds. Sourced by ./play and ./run-tests.
set -euo pipefail

BYTOMAN_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev
                  libgtest-dev console-setup-linux hershey-fonts-data)

bytoman_install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

bytoman_build() {  # bytoman_build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S "$BYTOMAN_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

BYTOMAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bytoman_install_missing "${BYTOMAN_PACKAGES[@]}"
