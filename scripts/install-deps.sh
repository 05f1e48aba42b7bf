#!/usr/bin/env bash
# Installs the Debian packages the project needs that are missing. What a
# player needs to build and run the program is listed in scripts/deps/player/,
# what a developer needs besides (tests, benchmarks and their references,
# clang, fuzzing, the checks) in scripts/deps/developer/: one package a line,
# # starts a comment.
#
#   install-deps.sh            both sets (what `make test` and the developer
#                              targets need)
#   install-deps.sh --player   the player's set only (what `make run` and
#                              `make install` need)
#
# Idempotent: when everything is present it changes nothing and touches no
# network. Installing needs root: as root it runs apt-get, as another user
# apt-get through sudo; with neither it names the missing packages and the
# command to run as root, and exits 1.
set -euo pipefail
cd "$(dirname "$0")"

sets=(player developer)
case "${1:-}" in
  --player) sets=(player) ;;
  "") ;;
  *) echo "usage: $0 [--player]" >&2; exit 2 ;;
esac
lists=()
for set in "${sets[@]}"; do lists+=(deps/"$set"/*.txt); done
mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "${lists[@]}" | grep -v '^$' | sort -u)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

# Why the packages could not be installed, what is missing and what root
# would run; then exit 1.
cannot() {
  {
    echo "install-deps: these Debian packages are missing: ${missing[*]}"
    echo "install-deps: $1. As root, run:"
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    echo "install-deps: then run this again."
  } >&2
  exit 1
}

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null 2>&1 ||
    cannot "installing them needs root, and this is not root and has no sudo"
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
# sudo clears the environment, so the front end's setting goes through env.
how="${as_root[*]}${as_root[*]:+ }apt-get"
"${as_root[@]}" apt-get update -qq || cannot "$how update failed"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
  cannot "$how install failed"
