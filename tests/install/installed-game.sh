#!/bin/sh
# Installs the build into a fresh prefix, moves the prefix elsewhere and plays level 1 with
# the installed program alone: it must find its data beside itself, never in the checkout.
# Usage: installed-game.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwalk-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unset DRIFTWALK_ASSETS

fail() {
  echo "installed-game: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$scratch/first" >/dev/null
# A moved install still works: nothing in it names the prefix it was installed to.
mv "$scratch/first" "$scratch/prefix"
prefix=$scratch/prefix
game=$prefix/bin/driftwalk

for file in share/driftwalk/scenes/Game.json share/driftwalk/scripts/level1.json \
  share/applications/driftwalk.desktop share/icons/hicolor/scalable/apps/driftwalk.svg; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
grep -qx 'Exec=driftwalk' "$prefix/share/applications/driftwalk.desktop" ||
  fail "the desktop entry does not start driftwalk"
grep -qx 'Icon=driftwalk' "$prefix/share/applications/driftwalk.desktop" ||
  fail "the desktop entry does not name the icon"

version=$("$game" --version)
echo "$version"
echo "$version" | grep -qx "data: $prefix/share/driftwalk (installed)" ||
  fail "the installed game does not play from its own data"

"$game" run --input "$prefix/share/driftwalk/scripts/level1.json" --data-dir "$scratch/save" \
  --report "$scratch/report.json"
grep -q '"outcome": "win"' "$scratch/report.json" || fail "level 1's solution did not win"
echo "installed game: level 1 won"

# With its data gone the installed game says so; it does not fall back on the checkout.
rm -rf "$prefix/share/driftwalk"
if "$game" run --input "$scratch/none.json" --data-dir "$scratch/save" 2>"$scratch/error"; then
  fail "the game ran without its data"
fi
grep -q "^driftwalk: no game data found" "$scratch/error" ||
  fail "unexpected message: $(cat "$scratch/error")"
echo "without data: $(cat "$scratch/error")"
