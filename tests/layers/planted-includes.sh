#!/bin/sh
# tools/check-layers fails on each kind of include that breaks the layers: a small tree that
# keeps them passes, and the same tree with one include planted fails and names the file.
# Usage: planted-includes.sh SOURCE_DIR
set -eu
checker=$1/tools/check-layers
scratch=$(mktemp -d "${TMPDIR:-/tmp}/driftwalk-layers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "planted-includes: $*" >&2
  exit 1
}

# A tree that keeps the layers: math below scene below loop, physics with its inside in
# detail/, a behaviour and a model that reach the engine through its faces only.
clean=$scratch/clean
put() {
  path=$clean/$1
  shift
  mkdir -p "$(dirname "$path")"
  printf '%s\n' '#pragma once' "$@" >"$path"
}
put src/platform/math/Math.h
put src/platform/physics/PhysicsWorld.h '#include "platform/math/Math.h"'
put src/platform/physics/detail/TriggerWorld.h '#include <btBulletDynamicsCommon.h>' \
  '#include "platform/physics/PhysicsWorld.h"'
put src/platform/physics/PhysicsWorld.cpp '#include "platform/physics/detail/TriggerWorld.h"'
put src/platform/scene/World.h '#include "platform/math/Math.h"' \
  '#include "platform/physics/PhysicsWorld.h"'
put src/platform/loop/Runtime.h '#include <SDL.h>' '#include "platform/scene/World.h"'
put src/platform/gpu/MeshData.h '#include <GLES3/gl3.h>' '#include "platform/loop/Runtime.h"'
put src/paths/Walk.h '#include <vector>' '#include "platform/scene/World.h"'
put src/look/Model.h '#include "platform/gpu/MeshData.h"'
put src/app/lib/Game.h '#include <SDL.h>' '#include "paths/Walk.h"' \
  '#include "platform/loop/Runtime.h"'
put tests/platform/physics/TriggerTest.cpp '#include "platform/physics/detail/TriggerWorld.h"'

"$checker" "$clean" >"$scratch/clean.out" 2>&1 || {
  cat "$scratch/clean.out"
  fail "a tree that keeps the layers fails the check"
}

# file | planted line | what the check must say
cases=$(cat <<'TABLE'
src/platform/scene/World.h|#include "paths/Walk.h"|the engine includes game or app code: paths/Walk.h
src/platform/loop/Runtime.h|#include "app/lib/Game.h"|the engine includes game or app code: app/lib/Game.h
src/paths/Walk.h|#include <SDL.h>|game code includes a SDL header: SDL.h
src/paths/Walk.h|#include <SDL2/SDL_mixer.h>|game code includes a SDL header: SDL2/SDL_mixer.h
src/look/Model.h|#include "SDL_ttf.h"|game code includes a SDL header: SDL_ttf.h
src/look/Model.h|#include <GLES3/gl3.h>|game code includes a GL header: GLES3/gl3.h
src/paths/Walk.h|#include <EGL/egl.h>|game code includes a GL header: EGL/egl.h
src/look/Model.h|#include "platform/gpu/Gl.h"|game code includes the engine's GL header
src/paths/Walk.h|#include <btBulletDynamicsCommon.h>|game code includes a Bullet header
src/paths/Walk.h|#include <BulletCollision/CollisionShapes/btBoxShape.h>|game code includes a Bullet header
src/paths/Walk.h|#include <LinearMath/btVector3.h>|game code includes a Bullet header
src/paths/Walk.h|#include <sqlite3.h>|game code includes a SQLite header: sqlite3.h
src/paths/Walk.h|#include "platform/loop/Runtime.h"|game code includes the host's face
src/platform/scene/World.h|#include "platform/physics/detail/TriggerWorld.h"|reaches inside platform/physics
tests/platform/scene/WorldTest.cpp|#include "platform/physics/detail/TriggerWorld.h"|reaches inside platform/physics
src/platform/math/Math.h|#include "platform/scene/World.h"|upward include platform/math -> platform/scene
src/platform/scene/World.h|#include "platform/loop/Runtime.h"|cycle among folders: platform/loop, platform/scene
TABLE
)

echo "$cases" | while IFS='|' read -r file planted expected; do
  tree=$scratch/planted
  rm -rf "$tree"
  cp -R "$clean" "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$planted" >>"$tree/$file"
  if "$checker" "$tree" >"$scratch/out" 2>&1; then
    cat "$scratch/out"
    fail "'$planted' in $file passes the check"
  fi
  grep -qF -- "$expected" "$scratch/out" || {
    cat "$scratch/out"
    fail "'$planted' in $file: the check does not say \"$expected\""
  }
  case $expected in
    upward*|cycle*) ;;
    *) grep -qF -- "$file:" "$scratch/out" || fail "'$planted': the check does not name $file" ;;
  esac
done
echo "planted-includes: every planted include fails the check"
