#!/bin/bash
# Every C++ file follows the checked-in .clang-format style, as Debian 12's and Debian 13's
# clang-format each apply it.
# Usage: format_check.sh <project folder>
set -euo pipefail
cd "$1"
mapfile -t files < <(find app assets bench calendar core forms info tests -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${files[@]}"
# Debian 13's clang-format (19) breaks some lines otherwise than Debian 12's (14): the files keep
# the form that both leave as it is.
if command -v clang-format-19 >/dev/null &&
    [[ $(readlink -f "$(command -v clang-format)") != "$(readlink -f "$(command -v clang-format-19)")" ]]; then
    clang-format-19 --dry-run --Werror "${files[@]}"
fi
echo "${#files[@]} files formatted"
