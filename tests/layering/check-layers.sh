#!/usr/bin/env bash
# check-layers.sh SOURCE_DIR: every game file includes only its own layer and the layers below
# it (the order of game/CMakeLists.txt), so even a header-only reach upwards is caught.
set -u
root=$1
# Layer of each folder, lowest first; folders on one line are one layer.
layers=(
  "data numbers"
  "save"
  "art"
  "sound music"
  "ads"
  "board pieces words"
  "round"
  "menus"
  "hud"
  "scenes"
  "selfplay"
)
declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
status=0
for dir in "$root"/game/*/; do
  folder=$(basename "$dir")
  if [ -z "${rank[$folder]+x}" ]; then
    echo "game/$folder: a folder with no layer; give it one in game/CMakeLists.txt and here"
    status=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    used=$(sed -E 's|.*#include "game/([a-z_]+)/.*|\1|' <<<"$hit")
    if [ -z "${rank[$used]+x}" ] || [ "${rank[$used]}" -gt "${rank[$folder]}" ]; then
      echo "${file#$root/}: includes game/$used, which is above game/$folder"
      status=1
    fi
  done < <(grep -H '#include "game/' "$dir"*.h "$dir"*.cpp 2>/dev/null)
done
[ $status -eq 0 ] && echo "every include keeps to its layer"
exit $status
