#!/usr/bin/env bash
# Starts the program on the configured database. When there is none, the demo
# database is created there and its formulations are optimised first.
set -euo pipefail
BUILD_DIR=${1:-build}
"$BUILD_DIR/kavenor-cli" preparar-demo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$BUILD_DIR/kavenor"
fi
echo "Sem tela gráfica: mostrando o banco de dados pela linha de comando."
"$BUILD_DIR/kavenor-cli" resumo
