#!/bin/sh
# The retail-content set-up never waits for a folder picker that cannot
# appear: a RetailFolder= whose files do not serve ends the run with status
# 2 and a line naming the folder and the reason, and RetailSetup=on without
# a folder says what to pass. Arguments: the program, the source folder.
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$work/junk"
echo "no game files here" >"$work/junk/readme.txt"
cd "$work" || exit 1
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
check() {
    expected="$1"
    shift
    timeout 60 "$program" "$@" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 2 ] || { cat "$work/out.txt" "$work/err.txt"; fail "$* exited with $status, not 2"; }
    grep -q "$expected" "$work/err.txt" || fail "$* does not say '$expected': $(cat "$work/err.txt")"
}
check "Set-up failed: the game files could not be set up from $work/junk: The chosen folder holds none" \
    RetailFolder="$work/junk"
check "could not be set up from $work/missing: The chosen item is not a folder" RetailFolder="$work/missing"
check "pass RetailFolder=<folder with the game files>" RetailSetup=on
if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
exit 0
