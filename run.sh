#!/usr/bin/env bash
# Installs what is missing, builds, stages and starts Vantorix.
#   ./run.sh          the Canon edition
#   ./run.sh nikon    the Nikon edition
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
./scripts/stage.sh
case "${1:-canon}" in
  nikon|Nikon) edition=VantorixNikon ;;
  canon|Canon) edition=VantorixCanon ;;
  *) echo "usage: $0 [canon|nikon]" >&2; exit 2 ;;
esac
exec "${VANTORIX_BUILD_DIR:-build}/stage/$edition/vantorix"
