#!/usr/bin/env bash
# Starts the program on the configured database, creating the demo database first when there is none.
set -euo pipefail
BUILD_DIR=${1:-build}
"$BUILD_DIR/kavenor-cli" preparar-demo
"$BUILD_DIR/kavenor-cli" resumo
