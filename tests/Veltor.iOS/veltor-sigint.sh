#!/bin/sh
# Starts the veltor program headless on the sample content, waits until the
# shell map's world has ticked, asks it to end with SIGINT and
# expects exit status 0. Arguments: the program, the source folder.
program="$1"
source="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the sample content with its font (make run copies the font in
# place; the test leaves the source tree alone).
mkdir -p "$work/support" "$work/content"
cp -R "$source/content/sample" "$work/content/sample" || exit 1
mkdir -p "$work/content/sample/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/content/sample/fonts/" || exit 1
cd "$work" || exit 1
"$program" RetailSetup=off RunSeconds=0 Verbose=on Bundle=content Documents="$work/documents" SupportDir="$work/support" ContentRoot=content Mod=sample >"$work/out.txt" 2>&1 &
pid=$!
waited=0
until grep -q "engine running" "$work/out.txt"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$work/out.txt"
        echo "veltor ended before it ran"
        exit 1
    fi
    if [ "$waited" -ge 600 ]; then
        kill -9 "$pid"
        cat "$work/out.txt"
        echo "veltor did not report running in 60 s"
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
kill -INT "$pid"
wait "$pid"
status=$?
cat "$work/out.txt"
if [ "$status" -ne 0 ]; then
    echo "veltor exited with status $status after SIGINT"
    exit 1
fi
grep -q "engine running: shell map world at frame" "$work/out.txt" || { echo "the shell map did not tick"; exit 1; }
grep -q "engine stopped with status 0" "$work/out.txt" || { echo "no orderly stop"; exit 1; }
