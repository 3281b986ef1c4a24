#!/usr/bin/env bash
# Installs what is needed, builds from scratch and runs the whole test suite twice:
# an optimised build, then the address/undefined-behaviour sanitizer build, then the
# engine's threaded parts under the thread sanitizer (about half a CPU-minute); then the web
# page in headless Chromium; then fuzzes the loaders for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in release asan tsan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== web =="
# The web build's libraries (built once, kept in the user's cache folder), the page and its test.
bash scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web
echo "== fuzz =="
# About a minute in all: each libFuzzer target for 15 seconds (skipped without clang++-16).
bash scripts/fuzz.sh 15
