#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The random-play soak's speed in polls per second, seeds 1 to 4, a million
# polls each; given another build's soak (for before and after), runs it on
# the same seeds in the same run and prints the ratios. Both must report
# the same games.
#   bench/soak_speed.sh [OTHER_SOAK]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"
soak=$root/build/soak
[ -x "$soak" ] || bytoman_build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
other=${1:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run SOAK SEED: "polls seconds game" of one soak
run() {
    "$1" --seed "$2" --polls 1000000 --dir "$scratch" | awk '/passed/ {
        for (i = 1; i <= NF; ++i) { if ($(i + 1) == "polls,") p = $i; if ($i == "in") s = $(i + 1) }
        g = $0; sub(/, in [0-9.e+-]+ s$/, "", g); sub(/.*passed: /, "", g); print p, s, g }'
}
printf '%-6s %14s %14s %7s\n' seed "polls/s" "other polls/s" ratio
for seed in 1 2 3 4; do
    read -r p s g < <(run "$soak" "$seed")
    if [ -n "$other" ]; then
        read -r op os og < <(run "$other" "$seed")
        [ "$g" = "$og" ] || echo "seed $seed: the two soaks played different games"
        awk -v seed="$seed" -v p="$p" -v s="$s" -v op="$op" -v os="$os" \
            'BEGIN { printf "%-6s %14.0f %14.0f %7.2f\n", seed, p / s, op / os, (p / s) / (op / os) }'
    else
        awk -v seed="$seed" -v p="$p" -v s="$s" 'BEGIN { printf "%-6s %14.0f\n", seed, p / s }'
    fi
done
