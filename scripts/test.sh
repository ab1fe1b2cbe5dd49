#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server on 127.0.0.1 and runs every test.
# The tests work on copies of the build's delivered files in folders of their own; that they leave
# the user's program folder (build/) alone is checked here after every run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh build

# The user's control file and catalogue as they are before the tests ("absent" for one missing).
user_files() {
  local file
  for file in build/zorvaks.CFG build/ZorvaksDB.mdb; do
    if [ -e "$file" ]; then sha256sum "$file"; else echo "absent $file"; fi
  done
}
before=$(user_files)

settings=$(bash scripts/mariadb.sh start)
eval "$settings"
trap 'bash "$ROOT/scripts/mariadb.sh" stop "$ZV_MARIADB_DIR"' EXIT

bash scripts/tsan.sh
status=0
# The tests spend most of their time waiting (for the program copies they start, the server, the
# timers of the windows): eight at once keep even two cores only half busy.
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-8}") || status=$?

after=$(user_files)
if [ "$before" != "$after" ]; then
  echo "The tests changed the user's program folder build/ (or the program ran there meanwhile):" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  status=1
fi
exit $status
