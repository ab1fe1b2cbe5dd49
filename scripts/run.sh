#!/usr/bin/env bash
# Builds the program (not the tests) and starts it from the build folder, the user's program
# folder: on its delivered local catalogue at first, later on the catalogue it was given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build zorvaks
exec ./build/zorvaks "$@"
