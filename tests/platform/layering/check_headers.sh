#!/usr/bin/env bash
# The engine layer's headers must not expose the libraries behind it: the game
# and its tests build against them without a window, a physics engine or a sound device.
set -u
dir="$1"
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](irrlicht|irr[A-Z]|I[A-Z][A-Za-z]+\.h|btBullet|Bullet|BulletCollision|LinearMath|bt[A-Z]|Detour|DetourCrowd|Recast|AL/|al\.h|alc\.h|ft2build|freetype)' \
        --include='*.h' --include='*.hpp' "$dir")
if [ -n "$hits" ]; then
  echo "engine-layer headers include a backing library:"
  echo "$hits"
  exit 1
fi
echo "engine-layer headers are clean"
