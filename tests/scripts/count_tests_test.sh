#!/bin/sh
# scripts/count-tests.sh over CTest JUnit reports: each case gives the
# testcases of one or two reports, the closing line wanted and whether the
# script must exit non-zero.
#
# usage: count_tests_test.sh COUNT_TESTS_SCRIPT SCRATCH_DIR
set -eu
script=$1 scratch=$2
failures=0
rm -rf "$scratch"
mkdir -p "$scratch"

# One testcase as CTest writes it: STATUS [SKIPPED_MESSAGE]
testcase() {
    printf '\t<testcase name="t" classname="t" time="0.1" status="%s">\n' "$1"
    [ $# -lt 2 ] || printf '\t\t<skipped message="%s"/>\n' "$2"
    printf '\t\t<system-out></system-out>\n\t</testcase>\n'
}

# report FILE CASE...: CASE is STATUS or STATUS:SKIPPED_MESSAGE
report() {
    file=$1
    shift
    {
        printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="x"\n\ttests="%d"\n\t>\n' $#
        for case in "$@"; do
            case $case in
            *:*) testcase "${case%%:*}" "${case#*:}" ;;
            *) testcase "$case" ;;
            esac
        done
        printf '</testsuite>\n'
    }  >"$file"
}

# check NAME WANTED_LINE WANTED_EXIT FIRST_REPORT_CASES [SECOND_REPORT_CASES]
check() {
    name=$1 wanted=$2 wanted_exit=$3
    # shellcheck disable=SC2086
    report "$scratch/$name-1.xml" $4
    files="$scratch/$name-1.xml"
    if [ $# -gt 4 ]; then
        # shellcheck disable=SC2086
        report "$scratch/$name-2.xml" $5
        files="$files $scratch/$name-2.xml"
    fi
    exit_status=0
    # shellcheck disable=SC2086
    line=$(sh "$script" $files) || exit_status=$?
    [ "$exit_status" -ne 0 ] && exit_status=1
    if [ "$line" != "$wanted" ] || [ "$exit_status" -ne "$wanted_exit" ]; then
        echo "FAIL: $name: got \"$line\" exit $exit_status, wanted \"$wanted\" exit $wanted_exit" >&2
        failures=$((failures + 1))
    fi
}

check all-pass        "3 passed, 0 failed"            0 "run run run"
check both-runs       "5 passed, 0 failed"            0 "run run run" "run run"
check one-fails       "4 passed, 1 failed"            1 "run run run" "run fail"
check skip-code       "2 passed, 0 failed, 1 skipped" 0 "run notrun:SKIP_RETURN_CODE=77" "run"
check skip-regex      "1 passed, 0 failed, 1 skipped" 0 "run notrun:SKIP_REGULAR_EXPRESSION_MATCHED"
check disabled        "1 passed, 0 failed, 1 skipped" 0 "run disabled"
check not-started     "1 passed, 1 failed"            1 "run notrun:Unable to find executable"
check skip-and-fail   "0 passed, 1 failed, 1 skipped" 1 "fail" "notrun:SKIP_RETURN_CODE=77"

# A run whose report is missing is not a passing run.
exit_status=0
sh "$script" "$scratch/all-pass-1.xml" "$scratch/no-such-report.xml" >/dev/null 2>&1 || exit_status=$?
[ $exit_status -ne 0 ] || { echo "FAIL: a missing report passed" >&2; failures=$((failures + 1)); }

[ $failures -eq 0 ] || exit 1
echo "count-tests: every case counted as wanted"
