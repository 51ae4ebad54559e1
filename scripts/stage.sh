#!/usr/bin/env bash
# Lays out the two program folders a user would install, from the build outputs:
#   build/stage/VantorixCanon/ and build/stage/VantorixNikon/
# Each holds its own copy of the executable (the edition follows from the real path),
# Modules/ with every simulator, Data/ with the databases, Data/Empties/, and the data files.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VANTORIX_BUILD_DIR:-build}
STAGE="$BUILD_DIR/stage"

for edition in VantorixCanon VantorixNikon; do
  dest="$STAGE/$edition"
  mkdir -p "$dest/Modules" "$dest/Data/Empties" "$dest/Overlays" "$dest/Themes"
  cp -f "$BUILD_DIR/bin/vantorix" "$dest/vantorix"
  if [ -d "$BUILD_DIR/Modules" ]; then
    cp -a "$BUILD_DIR/Modules/." "$dest/Modules/"
  fi
  if [ -d "$BUILD_DIR/Data" ]; then
    cp -a "$BUILD_DIR/Data/." "$dest/Data/"
  fi
  # Data files that ship beside the executable (State.tst, ini files, overlays); the
  # themes come from the build, which copies data/themes/.
  if [ -d data/root ]; then
    cp -a data/root/. "$dest/"
  fi
  if [ -d "$BUILD_DIR/Themes" ]; then
    cp -a "$BUILD_DIR/Themes/." "$dest/Themes/"
  fi
  # Report templates sit in the program folder under the names the program loads.
  [ -d data/reports ] && cp -a data/reports/. "$dest/"
  [ -d data/overlays ] && cp -a data/overlays/. "$dest/Overlays/"
done
echo "Staged: $STAGE/VantorixCanon and $STAGE/VantorixNikon"
