#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the build
# folder with its bundled data folder beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDHOARD_BENCH=OFF
cmake --build build --target wordhoard
exec build/Wordhoard/wordhoard "$@"
