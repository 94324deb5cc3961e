#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: install what the build needs, then configure and build.
# Sourced, not run; expects QM_ROOT to point at the repository.
set -euo pipefail

QM_PACKAGES=(
  g++ cmake make clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev libdtl-dev nlohmann-json3-dev neovim
  fpc-source-3.2.2
  fp-compiler fp-units-base fp-units-fcl fp-units-db fp-units-net fp-units-math fp-units-misc
  fp-units-gfx fp-units-multimedia fp-units-fv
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
  echo "Installing packages: ${missing[*]}" >&2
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

# qm_build DIR [CMAKE OPTIONS]: configures and builds DIR, printing one line a step; the
# compiler's output goes to DIR/build.log, and any warning or error in it is shown.
qm_build() {
  local dir=$1; shift
  local log=$QM_ROOT/$dir/build.log
  mkdir -p "$QM_ROOT/$dir"
  echo "Configuring $dir/" >&2
  if ! cmake -S "$QM_ROOT" -B "$QM_ROOT/$dir" -DCMAKE_BUILD_TYPE=Release "$@" >"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
  echo "Building $dir/ (log: $dir/build.log)" >&2
  local status=0
  cmake --build "$QM_ROOT/$dir" -j "$(nproc)" >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    grep -E -A12 'error:|Error [0-9]' "$log" | head -n 80 >&2
    echo "error: the build in $dir/ failed; the whole output is in $dir/build.log" >&2
    return "$status"
  fi
  if grep -q 'warning:' "$log"; then
    grep -E -A6 'warning:' "$log" | head -n 80 >&2
    echo "warning: the build in $dir/ printed compiler warnings (all of them in $dir/build.log)" >&2
  fi
}
