#!/usr/bin/env bash
# Builds the program and starts it on its delivered local catalogue, from the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
exec ./build/zorvaks "$@"
