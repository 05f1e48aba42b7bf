#!/bin/sh
# A bot match on content that does not serve names the cause: the first
# content error with its file and line, a cut file with its name and the
# byte where it was cut, a package folder whose name disagrees with its
# manifest. Without a Content= word the match runs on the sample content
# next to the program, from any folder. Arguments: the program, the source
# folder.
program="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME" "$work/elsewhere"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# A fresh copy of the sample content in $work/<name>/sample.
copy() {
    rm -rf "$work/$1"
    mkdir -p "$work/$1"
    cp -R "$source/content/sample" "$work/$1/sample" || exit 1
}
# cut <file>: keeps the first half of the file.
cut_half() {
    size=$(wc -c <"$1")
    head -c $((size / 2)) "$1" >"$1.half" && mv "$1.half" "$1"
}
# expect <text> <words...>: the match refuses with status 2 and says text.
expect() {
    expected="$1"
    shift
    timeout 120 "$program" BotMatch=local Ticks=5 "$@" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 2 ] || fail "$* exited with $status, not 2"
    grep -q -- "$expected" "$work/err.txt" || fail "$* does not say '$expected': $(cat "$work/err.txt")"
}

# The default content is found from any folder.
cd "$work/elsewhere" || exit 1
timeout 120 "$program" BotMatch=local Ticks=5 >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "a match without Content= from another folder exited with $status: $(cat "$work/err.txt")"
grep -q "^content: .*/content/sample" "$work/out.txt" || fail "the match did not run on the sample content"

# A rules file indented wrongly on one line: the first of the hauler template.
copy rules
line=$(($(grep -n '^\^hauler:' "$source/content/sample/rules/units.yaml" | cut -d: -f1) + 1))
sed "${line}s/^/\t\t/" "$source/content/sample/rules/units.yaml" >"$work/rules/sample/rules/units.yaml"
expect "rules/units.yaml:$line" Content="$work/rules/sample"
# A manifest without its Packages section.
copy manifest
grep -v '^Packages:' "$source/content/sample/manifest.yaml" >"$work/manifest/sample/manifest.yaml"
expect "The content package $work/manifest/sample cannot be loaded: .*Packages" Content="$work/manifest/sample"
# Cut files: the map's binary data, its preview, an image of the rules.
copy mapdata
cut_half "$work/mapdata/sample/maps/duel/map.bin"
expect "maps/duel:map.bin: The map's .* section at byte" Content="$work/mapdata/sample"
copy preview
cut_half "$work/preview/sample/maps/duel/map.png"
expect "maps/duel:map.png: The PNG chunk of [0-9]* bytes at byte [0-9]* runs past the end" Content="$work/preview/sample"
copy image
cut_half "$work/image/sample/images/azure-hq.png"
expect "images/azure-hq.png: The PNG chunk of [0-9]* bytes at byte [0-9]* runs past the end" Content="$work/image/sample"
# The package copied under another folder name.
rm -rf "$work/renamed"
cp -R "$source/content/sample" "$work/renamed" || exit 1
expect "folder is named 'renamed', but its manifest names its files as 'sample|maps'.*disagree" Content="$work/renamed"

# A cut replay names the file and what it lacks: the first half of a short
# match is read to its last whole record, which comes before the match's start.
cd "$work" || exit 1
timeout 120 "$program" BotMatch=local Ticks=20 Replay="$work/match.vreplay" >"$work/out.txt" 2>"$work/err.txt" ||
    fail "the match to record exited with $?: $(cat "$work/err.txt")"
cut_half "$work/match.vreplay"
timeout 120 "$program" BotMatch=replay Replay="$work/match.vreplay" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 2 ] || fail "a cut replay exited with $status, not 2"
grep -Eq "$work/match.vreplay: The replay (record at offset [0-9]*|holds neither the information on its game nor the start of a match)" "$work/err.txt" || fail "a cut replay says: $(cat "$work/err.txt")"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
exit 0
