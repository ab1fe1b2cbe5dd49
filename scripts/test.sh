#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server on 127.0.0.1 and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh build

settings=$(bash scripts/mariadb.sh start)
eval "$settings"
trap 'bash "$ROOT/scripts/mariadb.sh" stop "$ZV_MARIADB_DIR"' EXIT

bash scripts/tsan.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
