#!/usr/bin/env bash
# Starts the game from the build folder. Without a display the program plays its built-in
# demo headless and says where the screenshots went.
set -euo pipefail
build="${1:-build}"
exec "$build/wheelix" "${@:2}"
