#!/usr/bin/env bash
# Builds the web page and serves it on a local port: open the address it prints here, or
# from a phone on the same network. Options go to the server (--port N, --host ADDRESS).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web --target velmora -j "$(nproc)"
exec node web/serve.mjs build/web/site "$@"
