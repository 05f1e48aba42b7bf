#!/usr/bin/env bash
# Copies DejaVu Sans (Debian's fonts-dejavu-core, installed by install-deps.sh)
# into the sample package, whose manifest names it as its font. The copy is
# not kept in the repository; it is refreshed when the system's font changes.
set -euo pipefail
cd "$(dirname "$0")/.."

source=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
target=content/sample/fonts/DejaVuSans.ttf

if [[ ! -f "$source" ]]; then
  echo "copy-sample-font: $source is missing; install fonts-dejavu-core" >&2
  exit 1
fi
mkdir -p "$(dirname "$target")"
if [[ ! -f "$target" ]] || ! cmp -s "$source" "$target"; then
  cp "$source" "$target"
fi
