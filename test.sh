#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
# GUI tests run on Qt's offscreen platform; tests labelled "gl" run under Xvfb with Mesa.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
./scripts/stage.sh
./scripts/run-tests.sh
