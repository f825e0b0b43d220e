#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent and non-interactive; waits for another apt/dpkg run to finish.
set -euo pipefail

PACKAGES=(
  g++ cmake make ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6 libqt6svg6 libgl-dev
  qtkeychain-qt6-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  coinor-libcbc-dev coinor-libclp-dev coinor-libcoinutils-dev coinor-libosi-dev coinor-libcgl-dev
  libgif-dev libxlsxwriter-dev libcurl4-openssl-dev libarchive-dev libssl-dev
  fonts-liberation2 xdg-utils locales
  qt6-translations-l10n
  poppler-utils qpdf python3-aiosmtpd
  appstream desktop-file-utils shared-mime-info
  dpkg-dev file
)

# The program is used under pt_BR; tests of decimal commas need that locale.
gerar_locale() {
  locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$' && return 0
  "${SUDO[@]}" localedef -i pt_BR -f UTF-8 pt_BR.UTF-8 || echo "Aviso: não foi possível gerar o locale pt_BR.UTF-8." >&2
}

# The Firebird server for the multi-user tests, unpacked into the repository's
# .deps folder: installing the package would start a system service. An
# installed server (/usr/sbin/firebird) is used as it is.
DEPS_DIR="$(cd "$(dirname "$0")/.." && pwd)/.deps"
preparar_servidor_firebird() {
  [ -x /usr/sbin/firebird ] && return 0
  [ -x "$DEPS_DIR/firebird-server/usr/sbin/firebird" ] && return 0
  local tmp
  tmp="$(mktemp -d)"
  mkdir -p "$DEPS_DIR"
  if (cd "$tmp" && apt-get download firebird3.0-server >/dev/null 2>&1) \
    && dpkg-deb -x "$tmp"/firebird3.0-server_*.deb "$DEPS_DIR/firebird-server.tmp"; then
    rm -rf "$DEPS_DIR/firebird-server"
    mv "$DEPS_DIR/firebird-server.tmp" "$DEPS_DIR/firebird-server"
  else
    rm -rf "$DEPS_DIR/firebird-server.tmp"
    echo "Aviso: não foi possível obter o servidor Firebird; os testes com servidor serão ignorados." >&2
  fi
  rm -rf "$tmp"
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
SUDO=()
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then
  SUDO=(sudo -E)
fi
if [ ${#missing[@]} -eq 0 ]; then
  gerar_locale
  preparar_servidor_firebird
  exit 0
fi
if [ "$(id -u)" -ne 0 ] && [ ${#SUDO[@]} -eq 0 ]; then
  echo "Faltam pacotes (${missing[*]}) e não há sudo." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
APT_OPTS=(-y -q -o DPkg::Lock::Timeout=600 -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
echo "Instalando pacotes: ${missing[*]}"
"${SUDO[@]}" apt-get "${APT_OPTS[@]}" update
"${SUDO[@]}" apt-get "${APT_OPTS[@]}" install --no-install-recommends "${missing[@]}"
gerar_locale
preparar_servidor_firebird
