#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ at the repository root (or
# the folder given as the first argument). The game needs clang 16 or newer (C++20 lambdas
# that capture structured bindings); when none is installed, clang-16 and its runtime are
# installed from Debian first. CC and CXX choose another compiler.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/build-fuzz}"
jobs="${JOBS:-$(nproc)}"

major() { "$1" -dumpversion 2>/dev/null | cut -d. -f1; }
pick_clang() {
  for cxx in clang++-19 clang++-18 clang++-17 clang++-16 clang++; do
    if command -v "$cxx" >/dev/null && [ "$(major "$cxx")" -ge 16 ] 2>/dev/null; then
      echo "$cxx"
      return
    fi
  done
}

if [ -z "${CXX:-}" ]; then
  CXX="$(pick_clang)"
  if [ -z "$CXX" ]; then
    echo "fuzz: installing clang-16 and its runtime libraries"
    sudo_cmd=()
    if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
      clang-16 libclang-rt-16-dev
    CXX=clang++-16
  fi
  CC="${CXX/clang++/clang}"
fi

cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="${CC:-clang}" -DCMAKE_CXX_COMPILER="$CXX" >/dev/null
cmake --build "$out" -j"$jobs" --target fuzz_json fuzz_catalogue fuzz_native fuzz_bindings
echo "fuzz targets in $out: fuzz_json fuzz_catalogue fuzz_native fuzz_bindings"
