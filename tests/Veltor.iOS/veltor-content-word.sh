#!/bin/sh
# Starts veltor on the second sample package with the Content= word, as an
# installed package's id and as a package folder, for two seconds each, on a
# copy of content/ (the sample beside it, which the package mounts), and
# checks that the engine loaded that package, ran its shell map and exited
# 0; a Content= word beside another package's Mod= word is refused.
# Arguments: the program, the source folder.
program="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content" "$work/documents"
cp -R "$source/content/sample" "$work/content/sample" || exit 1
cp -R "$source/content/outpost" "$work/content/outpost" || exit 1
mkdir -p "$work/content/sample/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/content/sample/fonts/" || exit 1
cd "$work" || exit 1
for word in Content=outpost Content=content/outpost; do
    "$program" RetailSetup=off RunSeconds=2 Verbose=on $word Bundle="$work/content" Documents="$work/documents" \
        >"$work/out.txt" 2>&1
    status=$?
    cat "$work/out.txt"
    [ "$status" -eq 0 ] || { echo "$word: veltor exited with status $status"; exit 1; }
    grep -q "Loading content package outpost" "$work/out.txt" || { echo "$word: the package was not loaded"; exit 1; }
    grep -q "engine running: shell map world at frame" "$work/out.txt" || { echo "$word: no shell map ran"; exit 1; }
    grep -q "engine stopped with status 0" "$work/out.txt" || { echo "$word: no orderly stop"; exit 1; }
    if grep -q "no part of veltor reads" "$work/out.txt"; then echo "$word: a word was ignored"; exit 1; fi
done
"$program" RetailSetup=off RunSeconds=2 Content=outpost Mod=sample Bundle="$work/content" \
    Documents="$work/documents" >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
[ "$status" -eq 2 ] || { echo "two packages: status $status, not 2"; exit 1; }
grep -q "Content=outpost and Mod=sample name two packages" "$work/out.txt" || { echo "two packages: no reason"; exit 1; }
exit 0
