#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent: does nothing (and no network access) when all packages are present.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git lld
  # Qt 6
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-ibase libqt6sql6-odbc
  qt6-serialport-dev qt6-multimedia-dev libgl1-mesa-dev libglx-dev
  # databases
  libfbclient2 firebird3.0-server-core firebird3.0-utils firebird-dev unixodbc-dev
  # images and metadata
  libturbojpeg0-dev libjpeg62-turbo-dev libexiv2-dev libpng-dev zlib1g-dev
  # hardware stand-ins and real-hardware backends
  libsodium-dev libftdi1-dev libhidapi-dev
  # reports, speech; the one font every text the program draws itself uses, so it looks
  # (and tests measure it) alike on every machine
  libzint-dev libpocketsphinx-dev pocketsphinx-en-us fonts-dejavu-core
  # the icon font of the image browser's search buttons
  fonts-font-awesome
  # tests (libxcb1-dev: the start-up timing watcher and the first-start screenshot, which
  # also starts a window manager, openbox, on a display of its own)
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth libgl1-mesa-dri libxcb1-dev openbox
  libimage-exiftool-perl exiv2 socat curl libsqliteodbc espeak-ng sox tzdata poppler-utils zbar-tools
  # the web trigger: its page in a headless browser, its load benchmark
  chromium chromium-driver wrk
  # the microphone (the sound server's client library) and the private sound server the
  # microphone tests capture from
  libpulse-dev pulseaudio pulseaudio-utils
  # sanitizer runtimes for scripts/sanitize.sh
  libasan8 libubsan1 libtsan2
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
