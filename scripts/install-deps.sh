#!/usr/bin/env bash
# install-deps.sh trainer|headless|tests: installs the Debian packages that building and running the
# trainer need, with a virtual screen (Xvfb) for a machine without a display, or with what the tests
# and their checks need; only those that are missing. The tests also need a locale with a decimal
# comma (de_DE.UTF-8), made here when it is missing, and a PostgreSQL server, which they start as
# a cluster of their own on a port of its own: the cluster "main" that Debian's package makes, and
# starts where the machine's init system lets it, is left as it is and not used.
set -euo pipefail

trainer=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev fonts-liberation2 fontconfig
  libsdl2-2.0-0 libsqlite3-dev nlohmann-json3-dev
  # a school's logbook on its PostgreSQL server: libpq, its runtime libpq5 with it
  libpq-dev
  # Qt Charts' CMake files need Qt's OpenGL module's, which its package does not bring
  qt6-charts-dev libqt6opengl6-dev
)
headless=(
  "${trainer[@]}"
  xvfb xauth
)
tests=(
  "${trainer[@]}"
  libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-format
  desktop-file-utils appstream dpkg-dev file man-db locales lintian x11-utils
  # the lesson files' type: its XML, the MIME database, and a desktop's look-up of both
  libxml2-utils shared-mime-info libglib2.0-bin
  dbus dbus-bin at-spi2-core libatspi2.0-dev
  # the school's server for its tests, and its certificate
  postgresql-15 openssl
)
comma_locale=de_DE.UTF-8

case "${1:-}" in
trainer) packages=("${trainer[@]}") by_hand="CMake 3.25 or later, Ninja, a C++20 compiler, Qt 6 Widgets and Qt 6 Charts with their development files and the Liberation Sans fonts, SQLite 3 with its development files, nlohmann-json, libpq with its development files (SDL 2 for the joystick)" ;;
headless) packages=("${headless[@]}") by_hand="CMake 3.25 or later, Ninja, a C++20 compiler, Qt 6 Widgets and Qt 6 Charts with their development files, the Liberation Sans fonts, SQLite 3 with its development files, nlohmann-json, libpq with its development files, Xvfb with xvfb-run and xauth (SDL 2 for the joystick)" ;;
tests) packages=("${tests[@]}") by_hand="CMake 3.25 or later, Ninja, a C++20 compiler, Qt 6 Widgets, Qt 6 Charts and Qt 6 Test with their development files, the Liberation Sans fonts, SQLite 3 with its development files, nlohmann-json, libpq with its development files, the PostgreSQL 15 server, OpenSSL, SDL 2, GoogleTest with GoogleMock, Google Benchmark, clang-format, D-Bus, AT-SPI 2 with its development files, xmllint, shared-mime-info and GLib's gio" ;;
*)
  echo "usage: install-deps.sh trainer|headless|tests" >&2
  exit 2
  ;;
esac

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "quorvane: no apt-get here, so nothing is installed; if the build fails, install by hand: $by_hand" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
need_locale=false
if [ "$1" = tests ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  need_locale=true
fi
[ ${#missing[@]} -eq 0 ] && ! $need_locale && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  [ ${#missing[@]} -gt 0 ] && echo "quorvane: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  $need_locale && echo "quorvane: the tests need the locale $comma_locale, and neither root nor sudo is available to make it" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if $need_locale; then
  echo "Making the locale $comma_locale"
  "${as_root[@]}" localedef -i de_DE -f UTF-8 "$comma_locale"
fi
