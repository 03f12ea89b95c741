#!/bin/bash
# Builds the browser version into a folder (default build-web/) that any static web server can
# serve: index.html, wheelix.js/.wasm/.data, the manifest, the icons and the service worker.
#
#   scripts/web-build.sh [OUT]     JOBS=N (default 4), WHEELIX_HOST_BUILD=DIR (default build)
#
# The libraries come from scripts/web-prefix.sh (built once, then kept); the narrations and
# sounds from a desktop build, whose tools render them (only those targets are built there).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
host=${WHEELIX_HOST_BUILD:-build}
jobs=${JOBS:-4}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$(JOBS=$jobs scripts/web-prefix.sh | tail -1)
if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host" -j"$jobs" --target narrations program_sounds render_icon -- --no-print-directory
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DWHEELIX_WEB_PREFIX="$prefix" \
    -DWHEELIX_HOST_BUILD="$(cd "$host" && pwd)" ${WHEELIX_WEB_CMAKE_FLAGS:-} >/dev/null
cmake --build "$out" -j"$jobs" -- --no-print-directory
echo "web-build: the page is in $out/ (make web-serve serves it)"
