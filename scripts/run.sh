#!/usr/bin/env bash
# Starts the program on the configured database. When there is none, the demo
# database is created there and its formulations are optimised first.
set -euo pipefail
BUILD_DIR=${1:-build}
"$BUILD_DIR/kavenor-cli" preparar-demo
"$BUILD_DIR/kavenor-cli" resumo
