#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on data/.
#   ./play.sh                 windowed
#   ./play.sh --fullscreen    full screen (also saved in the options)
#   ./play.sh --help          options
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
kz_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"


if [ -x build/runeplay/runeplay ]; then
  exec build/runeplay/runeplay --data "$PWD/data" "$@"
fi
echo "The game itself is not built yet: the engine and its tests are. Run ./test.sh to check them."
