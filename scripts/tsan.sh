#!/usr/bin/env bash
# The readings that run on threads of their own, under ThreadSanitizer: a second build folder,
# build-tsan, compiles only the libraries they need and their test (tst_backgroundreads) with
# -fsanitize=thread, and runs it: a catalogue change and the program's end while they read, on the
# catalogue file and on the test server. A report in which our code makes an access fails the
# run. scripts/test.sh calls it with the test server's settings in the environment (without them
# the server cases are skipped).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
# -O1 with line tables only: the reports need no more, and the build stays short.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan --target tst_backgroundreads
# die_after_fork=0: the server cases start the MariaDB client, a fork of a process with threads,
# which runs the client and nothing of ours. scripts/tsan.supp names the false reports inside Qt;
# the others go to files of their own, which scripts/tsanreports.awk judges: one with a frame of
# ours in either stack fails the run, as does a failing test.
REPORTS=$(mktemp -d)
trap 'rm -rf "$REPORTS"' EXIT
status=0
TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp die_after_fork=0 history_size=4 exitcode=0 log_path=$REPORTS/report" \
  QT_QPA_PLATFORM=offscreen \
  timeout 600 "$ROOT/build-tsan/tests/tst_backgroundreads" || status=$?
shopt -s nullglob
reports=("$REPORTS"/report.*)
if [ ${#reports[@]} -gt 0 ]; then
  awk -f "$ROOT/scripts/tsanreports.awk" "${reports[@]}" || status=1
fi
exit $status
