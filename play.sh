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
# Only what playing needs: the game, the packing tool and the data (./test.sh
# builds the tests and benchmarks).
cmake --build build -j"$(nproc)" --target runeplay kzpak data
exec build/runeplay/runeplay --data "$PWD/data" "$@"
