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
exec build/runeplay/runeplay --data "$PWD/data" "$@"
