#!/usr/bin/env bash
# Installs what is missing, builds a Release build into build/ and prints FILE formatted;
# with --gui, starts the desktop window instead (with FILE opened, when given).
set -euo pipefail
QM_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QM_ROOT/scripts/setup.sh"

qm_install_packages
qm_build build -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF

if [ "${1:-}" = "--gui" ]; then
  shift
  echo "Starting the window: build/quillmark-gui $*" >&2
  exec "$QM_ROOT/build/quillmark-gui" "$@"
fi

file=${1:-$QM_ROOT/examples/Hello.pas}
echo "Formatted ${file#"$QM_ROOT"/}:" >&2
exec "$QM_ROOT/build/quillmark" --stdout "$file"
