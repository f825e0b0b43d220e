#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent and non-interactive; waits for another apt/dpkg run to finish.
set -euo pipefail

PACKAGES=(
  g++ cmake make ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6 libgl-dev
  qtkeychain-qt6-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  coinor-libcbc-dev coinor-libclp-dev coinor-libcoinutils-dev coinor-libosi-dev coinor-libcgl-dev
  libgif-dev libxlsxwriter-dev libcurl4-openssl-dev libarchive-dev
  fonts-liberation2 xdg-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Faltam pacotes (${missing[*]}) e não há sudo." >&2; exit 1; }
  SUDO=(sudo -E)
fi

export DEBIAN_FRONTEND=noninteractive
APT_OPTS=(-y -q -o DPkg::Lock::Timeout=600 -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
echo "Instalando pacotes: ${missing[*]}"
"${SUDO[@]}" apt-get "${APT_OPTS[@]}" update
"${SUDO[@]}" apt-get "${APT_OPTS[@]}" install --no-install-recommends "${missing[@]}"
