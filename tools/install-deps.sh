#!/usr/bin/env bash
# Installs every Debian 12 package the game needs to build, run and test.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libirrlicht-dev libbullet-dev librecast-dev libopenal-dev libopenal1 \
  libfreetype-dev fonts-dejavu-core nlohmann-json3-dev libpng-dev \
  libgl1-mesa-dri libgl-dev libglu1-mesa-dev libx11-dev libxxf86vm-dev \
  xvfb xauth x11-utils xdg-utils
