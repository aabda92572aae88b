#!/bin/bash
# The static checks of .clang-tidy over the program's own sources, in a configured build folder
# (its compile_commands.json and generated headers). Fails on any finding.
# Usage: tests/tidy.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json: build first" >&2; exit 1; }
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$PWD/(core|forms|app|calendar|info|assets)/.*\\.cpp\$"
