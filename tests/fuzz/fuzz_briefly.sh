#!/bin/sh
# Fuzzes for a few seconds from a fixed seed, from the kept inputs; what it finds goes to a
# scratch folder, never into the kept ones. A hang counts as a fault.
# Usage: fuzz_briefly.sh <fuzzer> <seed folder> <seconds>
set -eu
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$1" -seed=1 -timeout=5 -max_total_time="$3" -print_final_stats=1 -artifact_prefix="$corpus/" "$corpus" "$2"
