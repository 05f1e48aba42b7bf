#!/bin/sh
# In a window on a machine without a sound card or sound server, the run
# falls back to the silent output and says so in one line, without the
# sound library's errors. Run under a display (xvfb-run) with no audio
# driver named. Arguments: the program, the source folder.
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ls /dev/snd/pcmC*p >/dev/null 2>&1 || [ -n "$PULSE_SERVER" ] ||
    { [ -n "$XDG_RUNTIME_DIR" ] && { [ -e "$XDG_RUNTIME_DIR/pulse/native" ] || [ -e "$XDG_RUNTIME_DIR/pipewire-0" ]; }; }; then
    echo "skipped: this machine has an audio device"
    exit 0
fi
export HOME="$work/home"
mkdir -p "$HOME"
unset SDL_AUDIODRIVER
cd "$work" || exit 1
timeout 60 "$program" RunSeconds=2 >"$work/out.txt" 2>&1
status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { echo "veltor exited with $status"; exit 1; }
[ "$(grep -c "^Sound is off for this run: there is no audio device" "$work/out.txt")" -eq 1 ] || { echo "no one line about the silent output"; exit 1; }
grep -q "ALSA" "$work/out.txt" && { echo "the sound library's errors were printed"; exit 1; }
exit 0
