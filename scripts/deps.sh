#!/usr/bin/env bash
# Installs the Debian packages the suite needs, when any is missing.
set -euo pipefail
# xvfb, x11-apps (xwd), x11-utils (xprop, xwininfo) and xdotool: the checks of
# ZULPre and zulpost on a virtual display.
# strace: the test that kills a save at each of its renames and unlinks.
pkgs=(cmake g++ ninja-build ccache qt6-base-dev qt6-base-dev-tools libgtest-dev
      fonts-liberation2 locales python3-ezdxf poppler-utils xvfb x11-apps x11-utils xdotool
      strace)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A locale with a decimal comma, for the number tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
fi
