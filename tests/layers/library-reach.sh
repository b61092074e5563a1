#!/bin/sh
# A game library's sources find the engine's faces, glm and nlohmann-json, and no SDL or
# Bullet header: the engine links those PRIVATE, so their include paths stop below the game.
# (GL and SQLite headers sit in the system's own include folder, where no link can hide them;
# tools/check-layers catches those.)
# Usage: library-reach.sh TARGET COMPILER INCLUDE_DIR...
set -eu
target=$1
compiler=$2
shift 2
flags=""
for dir in "$@"; do
  flags="$flags -I$dir"
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwalk-reach.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "library-reach: $target: $*" >&2
  exit 1
}

compile() {
  printf '%s\n' "$1" >"$scratch/probe.cpp"
  # shellcheck disable=SC2086 # one word per include folder
  "$compiler" -std=c++20 -fsyntax-only $flags "$scratch/probe.cpp" >"$scratch/out" 2>&1
}

compile '#include "platform/scene/World.h"
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>' || {
  cat "$scratch/out"
  fail "the engine's face, glm or nlohmann-json does not compile"
}
for header in SDL.h SDL_mixer.h SDL_ttf.h btBulletDynamicsCommon.h LinearMath/btVector3.h \
  BulletCollision/CollisionShapes/btBoxShape.h; do
  if compile "#include <$header>"; then
    fail "finds <$header>"
  fi
  grep -qF "$header" "$scratch/out" && grep -q "No such file\|not found" "$scratch/out" || {
    cat "$scratch/out"
    fail "<$header> fails for another reason than not being found"
  }
done
echo "library-reach: $target finds no SDL or Bullet header"
