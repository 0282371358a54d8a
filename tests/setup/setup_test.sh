#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/setup.sh does for each kind of newcomer, with the system's
# commands (id, sudo, dpkg-query, apt-get) stood in for by small scripts
# that write down how they were called: root, a user sudo lets in with a
# terminal or without one, a user sudo does not let in, no sudo at all.
#   tests/setup/setup_test.sh SCRATCH_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$1
rm -rf "$scratch"
mkdir -p "$scratch/bin"
calls=$scratch/calls
failures=0

# The stand-ins. FAKE_UID, FAKE_GROUPS, FAKE_SUDO (none, nopasswd,
# password) and FAKE_MISSING (the packages not installed) make the machine.
cat >"$scratch/bin/id" <<'EOF'
#!/bin/sh
case "$1" in
    -u) echo "$FAKE_UID" ;;
    -un) echo guest ;;
    -nG) echo "$FAKE_GROUPS" ;;
esac
EOF
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/sh
for p in $FAKE_MISSING; do [ "$p" = "$3" ] && exit 1; done
printf 'install ok installed'
EOF
# FAKE_NO_NETWORK: the mirror cannot be reached, as apt-get says it.
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$CALLS"
[ -n "$FAKE_NO_NETWORK" ] || exit 0
case "$*" in
    *" update") printf '%s\n' "Err:1 http://mirror.test/debian bookworm InRelease" \
        "  Temporary failure resolving 'mirror.test'" "Reading package lists..." \
        "W: Failed to fetch http://mirror.test/debian/dists/bookworm/InRelease  Temporary failure resolving 'mirror.test'" \
        "W: Some index files failed to download. They have been ignored, or old ones used instead." ;;
    *" install "*) for p in $FAKE_MISSING; do echo "E: Unable to locate package $p"; done; exit 100 ;;
esac
EOF
cat >"$scratch/bin/sudo" <<'EOF'
#!/bin/sh
echo "sudo $*" >>"$CALLS"
if [ "$1" = -n ]; then
    [ "$FAKE_SUDO" = nopasswd ] && exit 0
    echo "sudo: a password is required" >&2
    exit 1
fi
exec "$@"
EOF
chmod +x "$scratch/bin"/*

# The system's commands as PATH finds them; without sudo, a folder of
# links to all of them but sudo (the machine may have one).
system_path=$PATH
without_sudo() {
    mkdir -p "$scratch/system"
    local dir command
    IFS=: read -ra dirs <<<"$PATH"
    for dir in "${dirs[@]}"; do
        for command in "$dir"/*; do
            [ -x "$command" ] && [ "${command##*/}" != sudo ] && ln -s "$command" "$scratch/system/" 2>/dev/null || true
        done
    done
    system_path=$scratch/system
}

# newcomer NAME TERMINAL UID GROUPS SUDO: sources setup.sh as ./play does
# (cmake missing), then asks for a second package as a later stage would;
# its exit code, what it said, and the calls are kept under NAME.
newcomer() {
    local name=$1 terminal=$2
    rm -f "$calls"
    local run=(env -u BYTOMAN_APT_UPDATED PATH="$scratch/bin:$system_path" CALLS="$calls" FAKE_UID="$3" FAKE_GROUPS="$4" FAKE_SUDO="$5"
               FAKE_MISSING="cmake lintian" FAKE_NO_NETWORK="${FAKE_NO_NETWORK:-}" BYTOMAN_LOGS="$scratch/logs" BYTOMAN_WILL_NEED=test
               bash -c "source '$source_dir/scripts/setup.sh' && bytoman_install_missing lintian" ./play)
    local code=0
    if [ "$terminal" = terminal ]; then
        # script(1) gives the run a terminal of its own. It hands the command
        # to $SHELL, and %q quotes for bash ($'...' for a Cyrillic path),
        # which dash, a machine's usual sh, cannot read.
        SHELL=$BASH script -qec "$(printf '%q ' "${run[@]}")" /dev/null >"$scratch/$name.said" 2>&1 </dev/null || code=$?
    else
        setsid -w "${run[@]}" >"$scratch/$name.said" 2>&1 </dev/null || code=$?
    fi
    echo "$code" >"$scratch/$name.code"
    touch "$calls"
    cp "$calls" "$scratch/$name.calls"
}

expect() {  # expect WHAT COMMAND...
    local what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}
said() { grep -qF -- "$2" "$scratch/$1.said"; }
called() { grep -qF -- "$2" "$scratch/$1.calls"; }
count() { grep -cE -- "$2" "$scratch/$1.calls" || true; }  # count NAME REGEX

# The one line a user without sudo gets, which a root shell takes as it is.
root_line="  apt-get update && env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends cmake lintian"

newcomer root no-terminal 0 root none
expect "root installs with no sudo" test "$(cat "$scratch/root.code")" = 0
expect "root does not call sudo" test "$(count root '^sudo')" = 0
expect "root fetches the package lists once a run" test "$(count root '^apt-get .* update$')" = 1
expect "root installs twice, a package each time" test "$(count root '^apt-get .* install ')" = 2

# With no network, one line says the lists could not be fetched, and from
# where; not apt-get's many lines of packages it cannot find.
FAKE_NO_NETWORK=1 newcomer offline no-terminal 0 root none
expect "offline: the install fails" test "$(cat "$scratch/offline.code")" != 0
expect "offline: one line says why, and from where" said offline \
    "bytoman: the package lists could not be fetched from http://mirror.test/debian (Temporary failure resolving 'mirror.test'), so cmake lintian cannot be installed"
expect "offline: apt-get's own lines are not said" test "$(grep -c 'Unable to locate' "$scratch/offline.said")" = 0
expect "offline: nothing more is said than what is installed and why not" test "$(grep -c . "$scratch/offline.said")" = 2

newcomer sudoer terminal 1000 "guest sudo" password
expect "a sudoer with a terminal installs" test "$(cat "$scratch/sudoer.code")" = 0
expect "a sudoer installs through sudo" called sudoer "sudo env DEBIAN_FRONTEND=noninteractive"
expect "a sudoer is told sudo may ask" said sudoer "sudo may ask for your password"
expect "a sudoer fetches the package lists once" test "$(count sudoer '^sudo env .* update$')" = 1

newcomer nopasswd no-terminal 1000 guest nopasswd
expect "a user sudo lets in without a password installs with no terminal" test "$(cat "$scratch/nopasswd.code")" = 0
expect "... through sudo" called nopasswd "sudo env DEBIAN_FRONTEND=noninteractive"

for who in "sudoer-without-terminal no-terminal guest sudo" "guest terminal guest" "no-sudo terminal guest"; do
    read -r name terminal groups <<<"$who"
    [ "$name" = no-sudo ] && rm "$scratch/bin/sudo" && without_sudo
    newcomer "$name" "$terminal" 1000 "$groups" password
    expect "$name: exit code 3" test "$(cat "$scratch/$name.code")" = 3
    expect "$name: the root line, update included" said "$name" "$root_line"
    expect "$name: nothing installed" test "$(count "$name" '^apt-get')" = 0
    expect "$name: sudo never asked for a password" test "$(count "$name" '^sudo env')" = 0
done
expect "without a terminal the reason is said" said sudoer-without-terminal "sudo has no terminal to ask for guest's password on"
expect "outside sudoers the reason is said" said guest "installing needs root, and guest may not use sudo"
expect "without sudo the reason is said" said no-sudo "installing needs root, and there is no sudo"
expect "the way on is said" said guest "bytoman: then run ./play again"

# A user whose chromium cannot start its sandbox is told so in one line,
# naming the package; a chromium that starts, and root, get nothing.
printf '%s\n' '#!/bin/sh' 'echo "[1:1:FATAL:zygote_host_impl_linux.cc] No usable sandbox! Update your kernel or install the chromium-sandbox package" >&2' 'exit 1' \
    >"$scratch/bin/no-sandbox-chromium"
printf '%s\n' '#!/bin/sh' 'exit 0' >"$scratch/bin/good-chromium"
chmod +x "$scratch/bin/no-sandbox-chromium" "$scratch/bin/good-chromium"
sandbox() {  # sandbox UID CHROMIUM: what the check says
    env PATH="$scratch/bin:$PATH" FAKE_UID="$1" CHROMIUM="$scratch/bin/$2" \
        bash -c "source '$source_dir/scripts/setup.sh' && bytoman_chromium_sandbox_problem"
}
expect "no sandbox for a user: one line naming chromium-sandbox" \
    test "$(sandbox 1000 no-sandbox-chromium)" = "bytoman: chromium cannot start its sandbox as guest here (no user namespaces for users): install Debian's chromium-sandbox as root (apt-get install chromium-sandbox), or run the tests as root"
expect "a chromium that starts: nothing said" test -z "$(sandbox 1000 good-chromium)"
expect "root: nothing said (the tests give it --no-sandbox)" test -z "$(sandbox 0 no-sandbox-chromium)"

if ((failures)); then
    echo "$failures failed; what each run said is in $scratch" >&2
    exit 1
fi
echo "Every newcomer was served."
