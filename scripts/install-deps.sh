#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Only apt-get is used;
# nothing is downloaded from anywhere else. Packages already present are skipped.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libsndfile1-dev libbox2d-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  espeak-ng espeak-ng-data
  fonts-sil-andika fonts-dejavu-core fonts-nanum python3-fonttools
)
case "${1:-}" in
  --test)
    # sox looks at rendered sound, clang's runtime builds the fuzz target, Xvfb holds the
    # window test
    packages+=(sox clang libclang-rt-14-dev desktop-file-utils appstream xvfb)
    ;;
  --bench)
    # bench/desktop.py: the program in a real window under Xvfb, grabbed through Xlib, with a
    # session bus as a desktop has
    packages+=(xvfb python3 python3-xlib dbus)
    ;;
  --web)
    # The browser build (scripts/web-prefix.sh fetches and unpacks Debian's source packages;
    # emscripten compiles) and its tests (chromium, driven from node, served by python)
    packages+=(emscripten dpkg-dev debian-archive-keyring xz-utils chromium nodejs python3)
    # npm comes with some builds of node; Debian's own nodejs needs the npm package.
    command -v npm >/dev/null || packages+=(npm)
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
