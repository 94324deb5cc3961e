#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
QM_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$QM_ROOT/scripts/setup.sh"

qm_install_packages
qm_build build -DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_BUILD_BENCH=ON
cd "$QM_ROOT/build"
ctest --output-on-failure -j "$(nproc)"
