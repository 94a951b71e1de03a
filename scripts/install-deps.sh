#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and a real-display run need.
# Idempotent and non-interactive; run as root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6opengl6-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth xdotool openbox imagemagick
  sox lame
  fonts-dejavu-core fonts-liberation2 fonts-lohit-deva fonts-urw-base35
  xdg-utils poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
