#!/bin/bash
# Every C++ file follows the checked-in .clang-format style.
# Usage: format_check.sh <project folder>
set -euo pipefail
cd "$1"
mapfile -t files < <(find app assets bench calendar core forms info tests -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted"
