#!/usr/bin/env bash
# Keeps the order of the source folders (docs/layers.md): a file includes only its own
# folder and the folders below it, and the libraries behind the engine stay where they
# belong. Usage: check_layers.sh SRC_DIR   (exit 1 and one line per fault when broken)
set -u
src="${1:?usage: check_layers.sh SRC_DIR}"
[ -d "$src" ] || { echo "no source folder: $src"; exit 2; }

# What each folder may include besides itself. A folder missing here has no place in the
# order yet: it fails until it is added here and to docs/layers.md.
declare -A below=(
  [platform]=""
  [automation]="platform"
  [records]="platform"
  [catalog]="records platform"
  [world]="catalog records platform"
  [voyage]="world catalog records platform automation"
  [screen]="voyage world catalog records platform automation"
  [menu]="catalog records platform"
  [content]="screen voyage world menu catalog records platform automation"
  [app]="content screen voyage world menu catalog records platform automation"
)

# Headers of the libraries behind the engine: the window and drawing (Irrlicht, OpenGL,
# FreeType) and sound (OpenAL) belong to app; physics (Bullet) and navigation (Detour,
# Recast) to the engine's sources, never its headers.
front_end='^(irrlicht\.h|irr[A-Z][A-Za-z0-9_]*\.h|I[A-Z][A-Za-z0-9_]*\.h|S[A-Z][A-Za-z0-9_]*\.h|AL/|al\.h|alc\.h|GL/|ft2build\.h|freetype/)'
engine_backing='^(btBullet|bt[A-Z]|Bullet[A-Za-z]*/|LinearMath/|Detour|DetourCrowd/|Recast)'

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  case "$rel" in */*) folder="${rel%%/*}" ;; *) continue ;; esac
  if [[ ! -v below[$folder] ]]; then
    fault "$rel: folder '$folder' has no place in the layer order (docs/layers.md)"
    continue
  fi
  allowed=" $folder ${below[$folder]} "
  is_header=0
  case "$rel" in *.h|*.hpp|*.inl) is_header=1 ;; esac
  lineno=0
  while IFS= read -r line; do
    lineno=$((lineno + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]+)[\"\>] ]] || continue
    inc="${BASH_REMATCH[1]}"
    where="$rel:$lineno: #include \"$inc\""
    if [[ "$inc" == ../* || "$inc" == */../* ]]; then
      fault "$where: climbs out of its folder; include from src/ (\"folder/file.h\")"
      continue
    fi
    top="${inc%%/*}"
    if [[ "$inc" == */* && -v below[$top] ]]; then
      [[ "$allowed" == *" $top "* ]] || fault "$where: $folder may not include $top (above it or beside it)"
      continue
    fi
    if [[ "$folder" != app && "$inc" =~ $front_end ]]; then
      fault "$where: only app includes the window, drawing and sound libraries"
    elif [[ "$inc" =~ $engine_backing ]]; then
      if [[ "$folder" != platform && "$folder" != app ]]; then
        fault "$where: game code reaches physics and navigation through the engine layer"
      elif [[ "$folder" == platform && $is_header == 1 ]]; then
        fault "$where: an engine header exposes the library behind it"
      fi
    fi
  done < "$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.inl' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the layer order"
  exit 1
fi
echo "the layer order holds"
