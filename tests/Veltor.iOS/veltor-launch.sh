#!/bin/sh
# Launches veltor as `make run` does, on a copy of the sample content, for a
# few seconds, and checks that the engine ran the shell map with the launch
# arguments in their order and exited 0. With "window" as third argument
# (under a display) it also checks the screenshot taken before the end: a
# real picture, not one colour. Arguments: the program, the source folder.
program="$1"
source="$2"
mode="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content" "$work/documents"
cp -R "$source/content/sample" "$work/content/sample" || exit 1
mkdir -p "$work/content/sample/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/content/sample/fonts/" || exit 1
cd "$work" || exit 1
if [ "$mode" = window ]; then
    extra="RunSeconds=4 Screenshot=on Verbose=on"
else
    extra="RunSeconds=2 Verbose=on"
fi
"$program" RetailSetup=off $extra Bundle="$work/content" Documents="$work/documents" >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { echo "veltor exited with status $status"; exit 1; }
grep -q "engine running: shell map world at frame" "$work/out.txt" || { echo "the shell map did not run"; exit 1; }
grep -q "engine stopped with status 0" "$work/out.txt" || { echo "no orderly stop"; exit 1; }
order=$(grep '^launch argument: ' "$work/out.txt" | sed 's/^launch argument: \([^=]*\)=.*/\1/' | tr '\n' ' ')
expected="BundleDir SupportDir SystemLanguage ExecutablePath Game.Platform Mod Graphics.Mode DisplaySize DisplayScale ContentRoot "
case "$order" in
    "$expected"*) ;;
    *) echo "launch arguments out of order: $order"; exit 1 ;;
esac
if [ "$mode" = window ]; then
    shot=$(find "$work/documents" -name '*.png' | head -n 1)
    [ -n "$shot" ] || { echo "no screenshot was taken"; exit 1; }
    python3 "$source/tests/Veltor.iOS/png-colours.py" "$shot" || exit 1
fi
exit 0
