#!/bin/sh
# A first run as a new user makes it, on a fresh home folder without a
# display: the help and the version answer at once, words that cannot serve
# end the program with one clear line, `veltor` alone starts the sample
# content next to the program, says in one line what starts, writes its
# logs into a folder of this run under the XDG state folder (keeping the
# last few runs) and keeps the user's settings in the configuration folder.
# Arguments: the program, the source folder.
program="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
cd "$work" || exit 1
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# Runs the program with a time limit; its status in $status, its output in
# out.txt and err.txt.
run() {
    timeout 60 "$program" "$@" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
}
lines() { wc -l <"$1" | tr -d ' '; }

# --help and -h: the words by group, one line each, and status 0.
for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option exited with $status"
    for heading in "Application:" "Bot match" "Watch mode" "Dedicated host"; do
        grep -q "^$heading" "$work/out.txt" || fail "$option has no group '$heading'"
    done
    for word in "RetailFolder=" "RunSeconds=" "Documents=" "Verbose=" "Mod=" "BotMatch=" "Replay=" "Watch=" \
        "Hosting.Dedicated=" "Hosting.Port="; do
        [ "$(grep -c "^  $word" "$work/out.txt")" -eq 1 ] || fail "$option does not list $word once"
    done
done
# --version: the stamped version and commit.
run --version
[ "$status" -eq 0 ] || fail "--version exited with $status"
grep -Eq '^veltor [0-9]+\.[0-9]+\.[0-9]+ \(commit ' "$work/out.txt" || fail "--version says: $(cat "$work/out.txt")"
# An option that is none, and a shell word with a bad value: one line, 2.
run --frobnicate
[ "$status" -eq 2 ] || fail "--frobnicate exited with $status"
run RunSeconds=abc
[ "$status" -eq 2 ] || fail "RunSeconds=abc exited with $status"
[ "$(lines "$work/err.txt")" -eq 1 ] || fail "RunSeconds=abc printed more than one line: $(cat "$work/err.txt")"
grep -q "RunSeconds is 'abc'" "$work/err.txt" || fail "RunSeconds=abc does not say why"
[ -z "$(find "$HOME" -name 'crash-*')" ] || fail "RunSeconds=abc left a crash report"

# Earlier runs' logs: the newest of them stay, the oldest go, other files stay.
logs="$HOME/.local/state/veltor/logs"
mkdir -p "$logs/20200101-000001-1" "$logs/20200101-000002-1" "$logs/20200101-000003-1" \
    "$logs/20200101-000004-1" "$logs/20200101-000005-1" "$logs/mine"
# Settings of a version that kept them in the documents folder.
mkdir -p "$HOME/.local/share/veltor/Documents/Veltor"
printf 'Player:\n\tName: Ada\n' >"$HOME/.local/share/veltor/Documents/Veltor/settings.yaml"

# veltor alone: the sample content, headless for 10 s without a display.
run
[ "$status" -eq 0 ] || { cat "$work/out.txt" "$work/err.txt"; fail "veltor alone exited with $status"; }
grep -q "headless for 10 s; logs in $logs/" "$work/out.txt" || fail "no line says what starts: $(cat "$work/out.txt")"
grep -q "launch argument:" "$work/out.txt" && fail "the launch words were printed without Verbose=on"
[ "$(grep -vc '^The settings moved' "$work/out.txt")" -eq 1 ] || fail "start-up printed more than its line: $(cat "$work/out.txt")"
[ -s "$work/err.txt" ] && fail "veltor alone wrote errors: $(cat "$work/err.txt")"
run_folder=$(find "$logs" -mindepth 1 -maxdepth 1 -name '20[0-9]*-*-*' ! -name '2020*' | head -n 1)
[ -n "$run_folder" ] || fail "no log folder of this run in $logs"
grep -q "Loading content package sample" "$run_folder/debug.log" || fail "the general log of the run holds no start-up"
grep -q "engine running" "$run_folder/debug.log" || fail "the general log of the run does not say the engine ran"
[ "$(find "$logs" -mindepth 1 -maxdepth 1 -name '2020*' | wc -l | tr -d ' ')" -eq 4 ] || fail "not the 4 newest earlier runs kept: $(ls "$logs")"
[ -d "$logs/20200101-000001-1" ] && fail "the oldest run's logs were kept"
[ -d "$logs/mine" ] || fail "a folder not made by a run was removed"
[ -f "$HOME/.local/state/veltor/Watchdog/run-log.txt" ] || fail "no watchdog run log in the state folder"
# Each kind of file where XDG puts it.
[ -f "$HOME/.config/veltor/settings.yaml" ] || fail "the settings did not move to the configuration folder"
grep -q "Ada" "$HOME/.config/veltor/settings.yaml" || fail "the moved settings lost their values"
[ -f "$HOME/.local/share/veltor/Documents/Veltor/settings.yaml" ] && fail "the earlier settings file stayed"
grep -q "SettingsFile=$HOME/.config/veltor/settings.yaml" "$run_folder/debug.log" || fail "the engine was not given the settings file"
[ -z "$(find "$HOME/.config" -type f ! -name settings.yaml)" ] || fail "files other than the settings in the configuration folder"

# Words no part of the program reads and values a setting cannot take are
# told about once each, naming the nearest known word; the run goes on.
run RunSeconds=1 Frobnicate=1 Grafics.Mode=1 Graphics.Mode=abc Graphics.Mode=abc loose
[ "$status" -eq 0 ] || fail "a run with unknown words exited with $status"
[ "$(grep -c "'Frobnicate=1' is ignored.*nearest known word is '" "$work/err.txt")" -eq 1 ] || fail "Frobnicate=1 not warned once"
[ "$(grep -c "'Grafics.Mode=1' is ignored.*nearest known word is 'Graphics.Mode'" "$work/err.txt")" -eq 1 ] || fail "Grafics.Mode=1 not warned once"
[ "$(grep -c "'Graphics.Mode=abc' is ignored: .*abc" "$work/err.txt")" -eq 1 ] || fail "Graphics.Mode=abc not warned once"
[ "$(grep -c "'loose' is ignored" "$work/err.txt")" -eq 1 ] || fail "loose not warned once"

# Content without its font is a mistake of the content: one line names the
# file, and no crash report is written.
mkdir -p "$work/nofont"
cp -R "$source/content/sample" "$work/nofont/sample" || exit 1
rm -rf "$work/nofont/sample/fonts"
run Bundle="$work/nofont" RunSeconds=1
[ "$status" -eq 2 ] || fail "a start without the content's font exited with $status"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -q "fonts/DejaVuSans.ttf" "$work/err.txt" ||
    fail "a start without the content's font does not say so in one line: $(cat "$work/err.txt")"
[ -z "$(find "$HOME/.local/state/veltor" -path '*Crashes*' -name 'crash-*' 2>/dev/null)" ] ||
    fail "a content mistake left a crash report"

# A start that fails otherwise names the log folder of the run, and its
# crash report the version the build stamped in.
run Mod= RunSeconds=1
[ "$status" -eq 2 ] || fail "a start without a package exited with $status"
grep -q "the log files of this run are in $logs/" "$work/err.txt" || fail "a failed start does not name its logs: $(cat "$work/err.txt")"
crash=$(find "$HOME/.local/state/veltor/Crashes" -name 'crash-*' | head -n 1)
[ -n "$crash" ] || fail "a failed start left no crash report in the state folder"
[ -n "$crash" ] && { grep -Eq '^Engine version: [0-9]+\.[0-9]+\.[0-9]+ \(commit ' "$crash" || fail "the crash report has no stamped version: $(head -n 3 "$crash")"; }

# A program with no bundled content next to it says what to pass (a link of
# the program elsewhere, when the file system allows one).
mkdir -p "$work/bin"
if ln "$program" "$work/bin/veltor" 2>/dev/null; then
    run_elsewhere() {
        timeout 60 "$work/bin/veltor" "$@" >"$work/out.txt" 2>"$work/err.txt"
        status=$?
    }
    run_elsewhere
    [ "$status" -eq 2 ] || fail "a program without its content exited with $status"
    grep -q "Pass Bundle=<folder holding sample/>" "$work/err.txt" || fail "a program without its content says: $(cat "$work/err.txt")"
    rm -f "$work/bin/veltor"
else
    echo "skipped the check of a program without its content: no link possible"
fi

# A documents path that is a file: one line naming it, status 2.
echo text >"$work/file"
run Documents="$work/file" RunSeconds=1
[ "$status" -eq 2 ] || fail "a file as documents folder exited with $status"
[ "$(lines "$work/err.txt")" -eq 1 ] && grep -q "$work/file is a file" "$work/err.txt" || fail "a file as documents folder says: $(cat "$work/err.txt")"

# With Documents=, every file of the run stays in that folder.
run Documents="$work/docs" RunSeconds=1
[ "$status" -eq 0 ] || fail "a run with Documents= exited with $status"
[ -n "$(find "$work/docs/Veltor/Logs" -name debug.log)" ] || fail "no logs in the documents folder with Documents="

# A read-only documents folder: the run goes on and says once that nothing
# can be saved. Root may write anywhere, so as root the run is made as
# nobody (with a home of its own).
mkdir -p "$work/readonly/Veltor" "$work/nobody"
chmod 555 "$work/readonly/Veltor" "$work/readonly"
as=""
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null 2>&1; then
        chmod 755 "$work"
        chown nobody "$work/nobody"
        as="setpriv --reuid=65534 --regid=65534 --clear-groups"
    else
        echo "skipped the read-only documents check: root without setpriv"
        as=skip
    fi
fi
if [ "$as" != skip ]; then
    HOME="$work/nobody" timeout 60 $as "$program" Documents="$work/readonly" RunSeconds=1 >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 0 ] || { cat "$work/out.txt" "$work/err.txt"; fail "a read-only documents folder exited with $status"; }
    [ "$(grep -c "documents folder $work/readonly is read-only" "$work/err.txt")" -eq 1 ] || fail "no one warning for a read-only documents folder: $(cat "$work/err.txt")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
exit 0
