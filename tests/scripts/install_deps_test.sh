#!/bin/sh
# scripts/install-deps.sh on a path of stand-in commands: on Debian it
# installs exactly what a group lacks, and nothing when all is there; off
# Debian it names what it needs and goes on when the commands are found.
#
# usage: install_deps_test.sh INSTALL_DEPS_SCRIPT SCRATCH_DIR
set -eu
script=$1 scratch=$2
failures=0
rm -rf "$scratch"
mkdir -p "$scratch"

# A bin folder with the shell's few tools and stand-ins named after
# commands: fake NAME makes a script of its standard input, none NAME... a
# script that does nothing for each.
bin=$scratch/bin
fresh_bin() {
    rm -rf "$bin"
    mkdir -p "$bin"
    for tool in sh cat cut tr sed grep; do
        ln -s "$(command -v $tool)" "$bin/$tool"
    done
    fake id <<'EOF'
echo 0
EOF
}
fake() {
    { echo '#!/bin/sh'; cat; } >"$bin/$1"
    chmod +x "$bin/$1"
}
none() {
    for name in "$@"; do fake "$name" </dev/null; done
}

# dpkg-query that calls every package installed but those in $scratch/absent,
# and apt-get that writes what it was asked to $scratch/apt.
debian() {
    fake dpkg-query <<EOF
shift 2
for p in "\$@"; do grep -qx "\$p" "$scratch/absent" 2>/dev/null || echo "ii  \$p"; done
EOF
    fake apt-get <<EOF
echo "\$*" >>"$scratch/apt"
EOF
}

# check NAME WANTED_STATUS PATTERN GROUP...: runs the script, wants its exit
# status and PATTERN (grep -E) in its output, or no output where PATTERN is
# empty.
check() {
    name=$1 wanted=$2 pattern=$3
    shift 3
    status=0
    PATH=$bin sh "$script" "$@" >"$scratch/out" 2>&1 || status=$?
    if [ -z "$pattern" ]; then
        matched=$([ ! -s "$scratch/out" ] && echo yes || echo no)
    else
        matched=$(grep -Eq -- "$pattern" "$scratch/out" && echo yes || echo no)
    fi
    if [ "$status" -ne "$wanted" ] || [ "$matched" = no ]; then
        echo "FAIL $name: exit $status (wanted $wanted), output:"
        sed 's/^/    /' "$scratch/out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

fresh_bin
debian
: >"$scratch/apt"
check "all there: nothing to do" 0 '' build web test
[ ! -s "$scratch/apt" ] || { echo "FAIL all there: apt-get was called: $(cat "$scratch/apt")"; failures=$((failures + 1)); }

printf 'chromium\nemscripten\nlintian\nvalgrind\nqt6-base-dev\n' >"$scratch/absent"
check "build: only the window's packages" 0 '' build
if grep -q -e chromium -e emscripten -e lintian -e valgrind "$scratch/apt" || ! grep -q 'install.* qt6-base-dev$' "$scratch/apt"; then
    echo "FAIL build: apt-get was asked for: $(cat "$scratch/apt")"
    failures=$((failures + 1))
fi
: >"$scratch/apt"
check "test: what the tests lack" 0 '' test
grep -q 'install.* chromium lintian valgrind$' "$scratch/apt" || {
    echo "FAIL test: apt-get was asked for: $(cat "$scratch/apt")"
    failures=$((failures + 1))
}
printf 'npm\n' >"$scratch/absent"
: >"$scratch/apt"
none npm
check "a command on the path counts as installed" 0 '' test
[ ! -s "$scratch/apt" ] || { echo "FAIL npm on the path: apt-get was called: $(cat "$scratch/apt")"; failures=$((failures + 1)); }

fake id <<'EOF'
echo 1000
EOF
printf 'cmake\n' >"$scratch/absent"
check "not root: names what is missing" 1 'missing packages: cmake' build

check "an unknown group" 2 'no group window' build window

fresh_bin
check "off Debian, nothing there" 1 'missing: cmake ninja g\+\+ fc-match' build
none cmake ninja g++ fc-match
check "off Debian, the build's tools there" 0 'Debian packages of build are: cmake ninja-build g\+\+ qt6-base-dev' build
check "off Debian, test tools missing are named" 0 'skipped: clang\+\+ Xvfb' build test
check "off Debian, the web's tools missing" 1 'missing: emcc esbuild node python3 pyftsubset' build web

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
