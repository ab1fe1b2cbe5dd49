#!/usr/bin/env bash
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, a developer's check apart
# from scripts/test.sh (it takes far longer): a second build folder, build-asan, builds everything
# with both (cmake/asan.cmake), a private MariaDB server is started, and every test runs there. The
# copies of the program that tests start are copies of the sanitized build's, and inherit its
# options. Every process writes its reports to a file of its own in one folder, so that the report
# of a child whose output a test discards is not lost; scripts/asanreports.awk judges them after
# the run: any report of an invalid access or of undefined behaviour, in a test or a child, fails
# the run, as does a leak with a frame of ours in its stack. A leak inside the libraries alone is
# summed up and does not. scripts/lsan.supp names the leaks of the libraries that pass through our
# frames (what they keep until the process ends).
#   bash scripts/asan.sh [ctest arguments, e.g. -R tst_recordset]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

# The reports stay after the run, for a look at the leaks inside the libraries too.
REPORTS=$(mktemp -d /tmp/zv-asan.XXXXXX)
# A test starts some copies of the program as another user, who writes its reports here too.
chmod 1777 "$REPORTS"
settings=""
cleanup() {
  [ -z "$settings" ] || bash "$ROOT/scripts/mariadb.sh" stop "$ZV_MARIADB_DIR"
  rmdir "$REPORTS" 2>/dev/null || echo "The sanitizers' reports are in $REPORTS."
}
trap cleanup EXIT

# abort_on_error: an invalid access or undefined behaviour ends the process as a crash, which fails
# its test even where a child's exit code 1 would be expected; exitcode=0 lets a process that
# leaked end as it would, its leaks judged from the files. log_exe_name puts the executable's name
# beside the process id in each file's name. fast_unwind_on_malloc=0: Qt is built without frame
# pointers, and the quick unwinding of an allocation's stack stops inside it, before the frames of
# ours that called it (a QProcess of ours leaked would show Qt's constructor only); unwinding by
# the libraries' tables costs time but finds them.
export ASAN_OPTIONS="log_path=$REPORTS/asan:log_exe_name=1:abort_on_error=1:exitcode=0:detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$REPORTS/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1:abort_on_error=1"

# The build runs tools it built (the delivered databases), sanitized as well.
ZV_INITIAL_CACHE="$ROOT/cmake/asan.cmake" bash scripts/setup.sh build-asan

settings=$(bash scripts/mariadb.sh start)
eval "$settings"

# The time limits of the tests and of each QtTest function (300 s unless told) scaled as
# cmake/asan.cmake scales ctest's: the tests' own waits stay as they are.
started=$SECONDS
status=0
(cd build-asan && QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=900000 \
  ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-4}" "$@") || status=$?
echo "The sanitized suite took $((SECONDS - started)) s."

shopt -s nullglob
reports=("$REPORTS"/*)
if [ ${#reports[@]} -gt 0 ]; then
  awk -v root="$ROOT/" -f "$ROOT/scripts/asanreports.awk" "${reports[@]}" || status=1
fi
exit $status
