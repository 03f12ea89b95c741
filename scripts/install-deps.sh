#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Only apt-get is used;
# nothing is downloaded from anywhere else. Packages already present are skipped.
set -euo pipefail

# Why each group is needed, said before installing it.
declare -A why=(
  [cmake]="the build" [g++]="the build" [make]="the build" [pkg-config]="the build"
  [libsdl2-dev]="window, drawing and input" [libsdl2-image-dev]="pictures (SVG, PNG)"
  [libsdl2-ttf-dev]="text" [libopenal-dev]="sound" [libsndfile1-dev]="sound files"
  [libbox2d-dev]="physics" [libpugixml-dev]="the catalogue's XML" [nlohmann-json3-dev]="JSON files"
  [libcurl4-openssl-dev]="downloads" [libgtest-dev]="tests" [libgmock-dev]="tests"
  [libbenchmark-dev]="benchmarks" [espeak-ng]="spoken narrations, rendered at build time"
  [espeak-ng-data]="spoken narrations, rendered at build time"
  [fonts-sil-andika]="the fonts the program reduces and ships" [fonts-nanum]="the Korean font"
  [fonts-dejavu-core]="a fallback font" [python3-fonttools]="reducing the fonts"
  [sox]="tests of the rendered sound" [clang]="the fuzz target" [libclang-rt-14-dev]="the fuzz target"
  [desktop-file-utils]="checking the desktop entry" [appstream]="checking the AppStream file"
  [xvfb]="tests in a real window" [x11-utils]="reading windows in those tests"
  [openbox]="a window manager for those tests" [lintian]="checking the Debian package"
  [python3]="the desktop benchmark" [python3-xlib]="the desktop benchmark" [dbus]="the desktop benchmark"
)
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
    # window tests and openbox frames their windows as a desktop does, lintian checks the
    # Debian package
    packages+=(sox clang libclang-rt-14-dev desktop-file-utils appstream xvfb x11-utils openbox
               lintian)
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
echo "== Installing ${#missing[@]} Debian packages with apt-get:"
for p in "${missing[@]}"; do echo "   $p (${why[$p]:-needed})"; done
echo "== Reading the package lists (apt-get update)"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
