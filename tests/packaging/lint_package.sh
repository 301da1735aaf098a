#!/bin/sh
# Makes the Debian package as a packager does, with the workflow preset
# "package" (its own build in build-package/, then CPack), and has lintian
# check it: the test
# fails on any error, warning or informational tag (among them a section
# left unstripped, a binary linked without immediate binding, an override
# that no longer matches a tag). Pedantic tags are shown and pass. Every
# override in packaging/ says why it is there.
#
# usage: lint_package.sh SOURCE_DIR SCRATCH_DIR
set -eu

source=$1 scratch=$2
skip=77

for tool in cmake cpack dpkg-buildflags lintian; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $skip; }
done

rm -rf "$scratch"
mkdir -p "$scratch"
out=$source/build-package/package
rm -rf "$out"
(cd "$source" && cmake --workflow --preset package) >"$scratch/package.log" 2>&1 ||
    { tail -n 40 "$scratch/package.log" >&2; echo "FAIL: the package's build failed" >&2; exit 1; }
set -- "$out"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: cpack made no single .deb: $*" >&2; exit 1; }

status=0
lintian --display-info --display-experimental --pedantic --fail-on error,warning,info "$1" \
    >"$scratch/lintian.log" 2>&1 || status=$?
cat "$scratch/lintian.log"
if [ $status -ne 0 ]; then
    echo "FAIL: lintian found errors, warnings or informational tags in $1 (exit status $status)" >&2
    exit 1
fi
echo "lintian: no error, warning or informational tag in $1"
