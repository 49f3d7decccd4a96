#!/usr/bin/env bash
# Builds the trainer alone, installs it into a temporary folder and packs it as a Debian package,
# then checks what a user and a packager get, without root and without installing anything
# system-wide; last, that `scripts/run.sh --headless` shows the trainer on a virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "quorvane package check: $*" >&2
  exit 1
}

echo "== trainer alone: build, install, pack"
cmake --preset trainer -DQUORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset trainer -j "$(nproc)"
prefix=$(mktemp -d)
run_log=$(mktemp)
runner=
# A headless run left behind by a failed check ends with its whole process group.
trap 'rm -rf "$prefix" "$run_log"; [ -z "$runner" ] || kill -- -"$runner" 2>/dev/null || true' EXIT
cmake --install build/trainer --prefix "$prefix" >/dev/null
rm -rf build/package
cpack --preset trainer >/dev/null

echo "== installed files"
id=org.quorvane.Quorvane
expected=(
  bin/quorvane
  share/applications/$id.desktop
  share/doc/quorvane/changelog.gz
  share/doc/quorvane/copyright
  share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
expected+=(share/man/man1/quorvane.1.gz share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml)
for lesson in data/lessons/*; do
  expected+=("share/quorvane/lessons/${lesson##*/}")
done
expected+=(share/quorvane/school/setup.sql)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installs other files than it should:
$(diff <(echo "$wanted") <(echo "$installed") || true)"

echo "== desktop entry, metainfo, lesson file type, manual page"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
bash scripts/check-lesson-type.sh "$prefix/share/mime/packages/$id.xml" "$prefix/share/applications/$id.desktop" "$prefix/bin"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man1/quorvane.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"

echo "== command line, without a display"
quorvane=("$prefix/bin/quorvane")
without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
version=$(sed -n 's/^set(QUORVANE_VERSION "\(.*\)")$/\1/p' CMakeLists.txt)
[ "$("${without_display[@]}" "${quorvane[@]}" --version)" = "quorvane $version" ] || fail "--version does not print 'quorvane $version'"
"${without_display[@]}" "${quorvane[@]}" --help | grep -q '^Usage: quorvane \[options\]' || fail "--help prints no usage"
status=0
error=$("${without_display[@]}" "${quorvane[@]}" --no-such-option 2>&1) || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <<<"$error")" -eq 1 ] || fail "an unknown option gives status $status and '$error'"

echo "== Debian package"
deb=(build/package/quorvane_"$version"_*.deb)
[ -f "${deb[0]}" ] || fail "no package quorvane_${version}_<arch>.deb"
dpkg-deb --info "${deb[0]}"
depends=$(dpkg-deb --field "${deb[0]}" Depends)
# libpq is loaded when a school's server is first named, so the binary does not name it.
dependencies=(fonts-liberation2 libqt6widgets6 libqt6charts6 libsqlite3-0 libc6 libpq5)
for needed in "${dependencies[@]}"; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb --field "${deb[0]}" Recommends)" = "libsdl2-2.0-0" ] || fail "the package does not recommend SDL 2"
packed=$(dpkg-deb --contents "${deb[0]}" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./usr/||' | sort)
[ "$packed" = "$wanted" ] || fail "the package holds other files than the install rules lay:
$(diff <(echo "$wanted") <(echo "$packed") || true)"
changelog_version=$(zcat "$prefix/share/doc/quorvane/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, not $version"

echo "== lintian"
# Hardening tags are only informational, but the package is built with Debian's build flags.
tags=$(lintian --fail-on error,warning --display-info "${deb[0]}") || fail "lintian finds errors or warnings:
$tags"
[ -z "$tags" ] || echo "$tags"
! grep -q hardening- <<<"$tags" || fail "the binary is not built with Debian's hardening flags"

echo "== scripts/run.sh --headless"
# timeout leads a process group of its own: the script, xvfb-run, Xvfb and the trainer.
timeout 300 bash scripts/run.sh --headless >"$run_log" 2>&1 &
runner=$!
title="Quorvane - v$version"
window=
on_screen=0
# The build may take long; once the screen is up, the window has a minute to show.
while [ -z "$window" ] && [ "$on_screen" -lt 60 ] && kill -0 "$runner" 2>/dev/null; do
  sleep 1
  display=$(sed -n 's/^quorvane: on the virtual screen DISPLAY=\([^ ]*\) .*/\1/p' "$run_log")
  xauthority=$(sed -n 's/^quorvane: on the virtual screen .* XAUTHORITY=\([^;]*\);.*/\1/p' "$run_log")
  [ -n "$display" ] || continue
  on_screen=$((on_screen + 1))
  window=$(DISPLAY=$display XAUTHORITY=$xauthority xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ { print $4 }') || true
done
[ -n "$window" ] || fail "scripts/run.sh --headless showed no window '$title':
$(cat "$run_log")"
# Closing the trainer's connection ends it, and xvfb-run takes its screen down after it.
DISPLAY=$display XAUTHORITY=$xauthority xkill -id "$window" >/dev/null
status=0
wait "$runner" || status=$?
runner=
[ "$status" -ne 124 ] || fail "scripts/run.sh --headless did not end within 300 seconds"
echo "package checks passed"
