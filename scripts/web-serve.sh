#!/bin/bash
# Serves the browser version on this machine only, and says where.
#   scripts/web-serve.sh [FOLDER] [PORT]
set -euo pipefail
dir=${1:-build-web}
port=${2:-8080}
[ -f "$dir/index.html" ] || { echo "web-serve: no page in $dir (make web)" >&2; exit 1; }
echo "Wheelix is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
