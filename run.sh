#!/usr/bin/env bash
# Installs what is missing, builds a Release build into build/ and prints FILE formatted.
set -euo pipefail
QM_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QM_ROOT/scripts/setup.sh"

qm_install_packages
qm_build build -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF >/dev/null

file=${1:-$QM_ROOT/examples/Hello.pas}
exec "$QM_ROOT/build/quillmark" --stdout "$file"
