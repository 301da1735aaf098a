#!/bin/sh
# Prints one line over the JUnit reports of CTest runs: "N passed, N failed",
# followed by ", N skipped" when a test was skipped or disabled. A test that
# could not be started counts as failed, as CTest counts it. Exits non-zero
# when a report is missing or a test failed.
#
# usage: sh scripts/count-tests.sh REPORT.xml...
set -eu
missing=0
for report in "$@"; do
    [ -f "$report" ] || { echo "count-tests: no report $report" >&2; missing=1; }
done
[ $missing -eq 0 ] || exit 1

awk '
    /<testcase / {
        match($0, /status="[a-z]*"/)
        status = substr($0, RSTART + 8, RLENGTH - 9)
        if (status == "run") passed++
        else if (status == "fail") failed++
        else if (status == "disabled") skipped++
        else waiting = 1  # notrun: the reason follows
        next
    }
    waiting && /<skipped / {
        if ($0 ~ /message="SKIP_/) skipped++
        else failed++
        waiting = 0
    }
    END {
        line = (passed + 0) " passed, " (failed + 0) " failed"
        if (skipped) line = line ", " skipped " skipped"
        print line
        exit failed ? 1 : 0
    }
' "$@"
