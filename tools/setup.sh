#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, and only when some are missing,
# so a second run costs a second.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev fonts-wqy-microhei
  libbullet-dev libopenal-dev libsqlite3-dev
  libtweeny-dev nlohmann-json3-dev libglm-dev libpng-dev
  libgl1-mesa-dri libgl-dev libegl-dev libgles-dev
  xvfb xauth sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
