#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: install what the build needs, then configure and build.
# Sourced, not run; expects QM_ROOT to point at the repository.
set -euo pipefail

QM_PACKAGES=(
  g++ cmake make clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  fpc-source-3.2.2
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev libqscintilla2-qt6-dev qt6-translations-l10n
  fonts-wqy-microhei fonts-dejavu-core xvfb xauth
)

qm_install_packages() {
  local missing=()
  local p
  for p in "${QM_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

qm_build() {
  local dir=$1; shift
  cmake -S "$QM_ROOT" -B "$QM_ROOT/$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$QM_ROOT/$dir" -j "$(nproc)"
}
