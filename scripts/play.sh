#!/usr/bin/env bash
# Starts the game from the build folder. Without a display the program plays its built-in demo
# headless on a temporary profile of its own (the real one, and whether the spoken greeting was
# heard, stay as they were) and says where the screenshots went.
set -euo pipefail
build="${1:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: playing the demo headless (about ten seconds)..."
else
  echo "Opening the game's window..."
fi
exec "$build/wheelix" "${@:2}"
