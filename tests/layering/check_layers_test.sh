#!/usr/bin/env bash
# The layer check itself: each case is one file with one include in an otherwise empty
# source tree, and whether the check must accept it.
set -u
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/check_layers.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# expected | file | line
cases=(
  'pass|catalog/conf_barco.cpp|#include "records/sistema.h"'
  'fail|records/sistema.cpp|#include "catalog/biblioteca.h"'
  'fail|world/geo/mapa_rio.cpp|#include "voyage/barco.h"'
  'pass|screen/hud.cpp|#include "voyage/barco.h"'
  'fail|voyage/barco.cpp|#include "screen/hud.h"'
  'fail|menu/menu_jogo.cpp|#include "world/geo/mapa_rio.h"'
  'fail|world/clock.cpp|#include "menu/menu_jogo.h"'
  'pass|content/scenes.cpp|#include "menu/menu_jogo.h"'
  'fail|content/scenes.cpp|#include "app/options.h"'
  'pass|app/main.cpp|#include "content/scenes.h"'
  'pass|voyage/pilot.cpp|#include "automation/script.h"'
  'fail|automation/script.cpp|#include "content/scenes.h"'
  'fail|automation/script.cpp|#include "records/sistema.h"'
  'fail|platform/core/world.cpp|#include "records/sistema.h"'
  'fail|records/sistema.cpp|#  include <catalog/biblioteca.h>'
  'fail|records/sistema.cpp|#include "../catalog/biblioteca.h"'
  'pass|records/sistema.cpp|// #include "catalog/biblioteca.h" was here once'
  'pass|records/sistema.cpp|#include "sistema.h"'
  'fail|newfolder/thing.cpp|#include "platform/core/world.h"'
  'fail|platform/render/mesh.h|#include <irrlicht.h>'
  'fail|platform/physics/physics_system.h|#include <btBulletDynamicsCommon.h>'
  'fail|platform/physics/physics_system.h|#include <BulletCollision/CollisionShapes/btBoxShape.h>'
  'pass|platform/physics/physics_system.cpp|#include <btBulletDynamicsCommon.h>'
  'fail|platform/audio/sound.h|#include <AL/al.h>'
  'fail|platform/audio/sound.cpp|#include <AL/al.h>'
  'fail|platform/core/nav.h|#include <DetourNavMesh.h>'
  'fail|content/world/mundo_cena.cpp|#include <irrlicht.h>'
  'fail|voyage/barco.cpp|#include <btBulletDynamicsCommon.h>'
  'pass|app/render/scene_mirror.cpp|#include <irrlicht.h>'
  'pass|app/audio/openal_bridge.cpp|#include <AL/alc.h>'
  'pass|world/geo/mascara_agua.cpp|#include <png.h>'
  'pass|platform/core/world.h|#include <nlohmann/json.hpp>'
)

failed=0
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  IFS='|' read -r expected file line <<< "$c"
  root="$tmp/$n/src"
  mkdir -p "$root/$(dirname "$file")"
  printf '// case %d\n%s\n' "$n" "$line" > "$root/$file"
  if out="$(bash "$check" "$root" 2>&1)"; then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "case $n ($file: $line): expected $expected, got $got"
    echo "$out" | sed 's/^/    /'
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "the layer check judged all cases right"
exit "$failed"
