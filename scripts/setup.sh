#!/usr/bin/env bash
# Installs everything the board needs to build, run and test on Debian 12.
# Idempotent: when every package is already there it only checks and returns.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev clang-format
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev qt6-translations-l10n libgl-dev
  # lupdate and lrelease, and their CMake package
  qt6-l10n-tools qt6-tools-dev
  # fonts
  fonts-ipafont-gothic fonts-ipafont-mincho xfonts-shinonome libfreetype-dev libfontconfig-dev python3 python3-fonttools
  # sound
  libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
  # speech
  libmecab-dev mecab-ipadic-utf8 libespeak-ng-dev espeak-ng-data espeak-ng
  # the names of places and stations the voice reads stop names by
  skkdic-extra
  # barcodes
  libzint-dev
  # zipped GTFS-JP feeds
  libzip-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # end-to-end and screenshots
  xvfb xauth openbox xdotool imagemagick x11-utils x11-xserver-utils
  # a private sound server for the end-to-end test, and its recording measured
  pulseaudio pulseaudio-utils sox
  # the start-up benchmark's wait for the windows' first drawing
  libxcb-damage0-dev
  # the icon renderer, the Debian package and the install check
  qt6-svg-dev dpkg-dev file procps desktop-file-utils appstream man-db groff-base hicolor-icon-theme lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
echo "setup: done"
