#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build against its goals, in one run: the site's size (raw and
# gzip-compressed), the time from the start of loading to the first frame
# of the main screen, and the CPU of the whole browser over 10 s with the
# main screen idle and with a box open that polls without pause, beside the
# same browser showing an empty page; and the first frame beside the
# output of emscripten's hello world, served the same way. Prints each figure with its goal and
# the ratio between them.
#   bench/browser.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
mapfile -t browser_packages < <(bytoman_packages browser)
bytoman_install_missing "${browser_packages[@]}"
"$root/scripts/build-web" >/dev/null
[ -d "$root/tests/web/node_modules" ] || npm ci --prefix "$root/tests/web" --no-audit --no-fund --prefer-offline >/dev/null
site=$root/build-web/site
raw=$(cat "$site"/* | wc -c)
gz=$(for f in "$site"/*; do gzip -9 -c "$f"; done | wc -c)
awk -v r="$raw" -v g="$gz" 'BEGIN {
    printf "%-34s %12s %12s %7s\n", "", "measured", "goal", "ratio"
    printf "%-34s %9.0f KB %9.0f KB %7.2f\n", "site, raw", r / 1000, 1000, r / 1e6
    printf "%-34s %9.0f KB %9.0f KB %7.2f\n", "site, gzip -9 file by file", g / 1000, 400, g / 4e5 }'
# Emscripten's hello world, built as the site is, beside it.
hello=$(mktemp -d)
trap 'rm -rf "$hello"' EXIT
printf '#include <stdio.h>\nint main(void) { puts("hello"); return 0; }\n' >"$hello/hello.c"
printf '%s\n' '<!DOCTYPE html><meta charset="utf-8"><title>hello</title>' \
    '<script>var Module = { print: () => { window.printedAt ||= performance.now(); } };</script>' \
    '<script src="hello.js" async></script>' >"$hello/index.html"
NODE_PATH=/usr/share/nodejs emcc -Os -sENVIRONMENT=web "$hello/hello.c" -o "$hello/hello.js"
node "$root/bench/browser.mjs" "$site" "$hello"
