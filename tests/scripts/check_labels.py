#!/usr/bin/env python3
"""Every CTest test of a build directory carries a label, and each of its
labels names a known kind of test.

usage: check_labels.py CTEST BUILD_DIR
"""

import json
import subprocess
import sys

KINDS = {"unit", "e2e", "packaging", "fuzz", "web"}


def main():
    ctest, build = sys.argv[1:3]
    listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    faults = []
    for test in json.loads(listing)["tests"]:
        labels = [label for prop in test.get("properties", []) if prop["name"] == "LABELS"
                  for label in prop["value"]]
        if not labels or not KINDS.issuperset(labels):
            faults.append(f"{test['name']}: labels {labels or 'none'}")
    for fault in faults:
        print(f"FAIL: {fault} (wanted one of {', '.join(sorted(KINDS))})", file=sys.stderr)
    if faults:
        return 1
    print("every test carries a known label")
    return 0


if __name__ == "__main__":
    sys.exit(main())
