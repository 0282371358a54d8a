#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/build-web --serve on the port asked for (a free one with
# --port 0), saying the address it serves on; a wrong port is refused.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
echo "Serving the site on a port asked for…"
said=$(mktemp)
trap 'kill $server 2>/dev/null || true; rm -f "$said"' EXIT
# The tools of the suite's build, as tests/web/run gave them to the build.
host=()
[ -x "$root/build/fontgen" ] && [ -x "$root/build/icongen" ] && host=(--host "$root/build")
"$root/scripts/build-web" "${host[@]}" --serve --port 0 >"$said" 2>&1 &
server=$!
address=
for _ in $(seq 600); do
    address=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$said" || true)
    [ -n "$address" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
fail() { echo "bytoman: build-web --serve: $*" >&2; cat "$said" >&2; exit 1; }
[ -n "$address" ] || fail "said no address"
[ "${address##*:}" != "8080/" ] || fail "--port 0 served on 8080"
node -e 'fetch(process.argv[1]).then((r) => r.text()).then((t) => process.exit(t.includes("<canvas") ? 0 : 1))' \
    "$address" || fail "$address serves no page"
# An address the server cannot read gets 400, and the server goes on.
node -e '
    const [address] = process.argv.slice(1);
    const status = async (path) => (await fetch(address + path)).status;
    (async () => {
        const answers = [await status("%E0%A4%A"), await status("%"), await status("")];
        process.exit(answers.join() === "400,400,200" ? 0 : (console.error(answers.join()), 1));
    })();' "$address" || fail "a malformed address was not answered 400, or ended the server"
code=0
"$root/scripts/build-web" --port 70000 >/dev/null 2>&1 || code=$?
[ "$code" = 2 ] || fail "--port 70000 ended with $code, not 2"
