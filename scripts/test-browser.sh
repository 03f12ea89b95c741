#!/bin/bash
# The browser tests (or, with "bench", the browser benchmark) against a built page.
#   scripts/test-browser.sh [WEB_DIR] [DESKTOP_BUILD] [bench]   SHOTS=DIR keeps screenshots
set -euo pipefail
cd "$(dirname "$0")/.."
web=$(cd "${1:-build-web}" && pwd)
desktop=$(cd "${2:-build}" && pwd)
# The driver from npm, at the versions of package-lock.json; it never downloads a browser.
if [ ! -d tests/browser/node_modules/puppeteer-core ]; then
    (cd tests/browser && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
if [ "${3:-}" = bench ]; then
    exec node bench/browser/bench.js "$web" "$desktop"
fi
exec node tests/browser/run.js "$web" "$desktop" ${SHOTS:-}
