#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calls between the compiled files point down the layers too, where
# the include check cannot see them: no circle of calls among the
# platform's files, and a backend calls no service of the platform but
# those it delivers to (the input it feeds, its bindings and steering, the
# file service, CP866 and printable text).
#   tests/links.sh NM PLATFORM_OBJECTS BACKEND_OBJECTS  (each list parted by |)
set -euo pipefail
nm=$1
IFS='|' read -ra platform <<<"$2"
IFS='|' read -ra backends <<<"$3"
allowed=" window_input steering bindings cp866 files printable "
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

file() { local base=${1##*/}; echo "${base%%.*}"; }  # sdl_input.cpp.o: sdl_input
# What each platform file defines, by the symbol's mangled name (no spaces),
# and the symbols each object calls for: "file symbol" lines.
for o in "${platform[@]}"; do
    "$nm" -P --defined-only "$o" | awk -v f="$(file "$o")" '$2 ~ /^[TDBR]$/ { print $1, f }'
done | sort -u >"$work/defined"
calls() {
    for o in "$@"; do "$nm" -P -u "$o" | awk -v f="$(file "$o")" '{ print f, $1 }'; done | sort -u
}
# "caller callee symbol", the callee a platform file.
resolve() { awk 'NR == FNR { at[$1] = $2; next } ($2 in at) { print $1, at[$2], $2 }' "$work/defined" -; }

failed=0
calls "${platform[@]}" | resolve | awk '$1 != $2' >"$work/platform"
if ! awk '{ print $1, $2 }' "$work/platform" | sort -u | tsort >/dev/null 2>"$work/loop"; then
    echo "a circle of calls among the platform's files:" >&2
    grep -v "^tsort: -: input contains a loop:" "$work/loop" | sed 's/^tsort: /  /' >&2
    failed=1
fi
calls "${backends[@]}" | resolve | while read -r caller callee symbol; do
    [[ $allowed == *" $callee "* ]] && continue
    echo "src/backends/…/$caller calls the platform's $callee: $(c++filt "$symbol")"
done >"$work/backends"
if [ -s "$work/backends" ]; then
    echo "a backend calls a service of the platform it does not deliver to:" >&2
    sed 's/^/  /' "$work/backends" >&2
    failed=1
fi
((failed)) && exit 1
echo "The calls point down: $(wc -l <"$work/platform") between the platform's files, none of them round."
