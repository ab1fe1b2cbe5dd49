#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian 12), then configures and builds
# the targets named (everything when none is named).
#   bash scripts/setup.sh [build folder [target...]]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
TARGETS=("${@:2}")

PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libgstreamer1.0-dev libqt6svg6
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-mysql libmariadb-dev unixodbc-dev odbc-mariadb libsqlite3-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libdiscid-dev libcdio-dev libtag1-dev libsodium-dev
  xdg-utils adwaita-icon-theme desktop-file-utils fonts-liberation2 poppler-utils
  mariadb-server mariadb-client
  xvfb xdotool xauth x11-xkb-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    --no-install-recommends "${missing[@]}"
fi

configure=(cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# ZV_INITIAL_CACHE names a file of cache settings for a build folder of another kind
# (cmake/asan.cmake for scripts/asan.sh's).
[[ -n "${ZV_INITIAL_CACHE:-}" ]] && configure+=(-C "$ZV_INITIAL_CACHE")
"${configure[@]}" >/dev/null
build=(cmake --build "$BUILD_DIR")
((${#TARGETS[@]})) && build+=(--target "${TARGETS[@]}")
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs on a shared machine; ninja's own default otherwise.
if [[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]]; then
  "${build[@]}" --parallel "$CMAKE_BUILD_PARALLEL_LEVEL"
else
  "${build[@]}" --parallel
fi
