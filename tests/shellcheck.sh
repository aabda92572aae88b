#!/bin/bash
# Every shell script of the project passes shellcheck, with the exceptions .shellcheckrc gives.
# Usage: shellcheck.sh <project folder>
set -euo pipefail
cd "$1"
mapfile -t scripts < <(find . -name '*.sh' -not -path './build*' -not -path './.git/*' | sort)
scripts+=(setup .ci/run)
shellcheck "${scripts[@]}"
echo "${#scripts[@]} scripts checked"
