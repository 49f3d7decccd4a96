#!/usr/bin/env bash
# check-lesson-type.sh MIME_XML DESKTOP_ENTRY BINARY_FOLDER: checks that the lesson files' type and
# the desktop entry are valid and that, once a desktop's databases are built from them, a file
# named *.qvlesson has the type and opens with the trainer on a double-click. The databases are
# built in a temporary folder, apart from the machine's and the user's; BINARY_FOLDER holds the
# `quorvane` the entry starts, which a desktop looks for before it offers the entry.
set -euo pipefail

fail() {
  echo "lesson type check: $*" >&2
  exit 1
}

[ $# -eq 3 ] || fail "usage: check-lesson-type.sh MIME_XML DESKTOP_ENTRY BINARY_FOLDER"
mime_xml=$1
desktop_entry=$2
binaries=$3
type=application/x-quorvane-lesson
id=org.quorvane.Quorvane

# Debian's shared-mime-info ships no schema, and update-mime-database skips what it does not know
# without a word: the file must be well-formed, and each of its parts is looked for in the database.
xmllint --noout "$mime_xml"
desktop-file-validate "$desktop_entry"
grep -qx "MimeType=$type;" "$desktop_entry" || fail "the desktop entry does not declare MimeType=$type;"
grep -qx 'Exec=quorvane %f' "$desktop_entry" || fail "the desktop entry does not start quorvane with the file (%f)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data/mime/packages" "$scratch/data/applications" "$scratch/config"
cp "$mime_xml" "$scratch/data/mime/packages/$id.xml"
cp "$desktop_entry" "$scratch/data/applications/$id.desktop"
desktop=(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS LC_ALL=C.UTF-8 GIO_USE_VFS=local
  PATH="$binaries:$PATH" XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS="$scratch/none"
  XDG_CONFIG_HOME="$scratch/config" XDG_CONFIG_DIRS="$scratch/config")

# It reports a file it cannot parse on standard error, yet ends with status 0.
messages=$("${desktop[@]}" update-mime-database "$scratch/data/mime" 2>&1)
[ -z "$messages" ] || fail "update-mime-database: $messages"
grep -qx "50:$type:\*\.qvlesson" "$scratch/data/mime/globs2" || fail "the database has no glob *.qvlesson for $type"
grep -qx "$type application/json" "$scratch/data/mime/subclasses" || fail "$type is not a sub-class of application/json"
grep -qx "$type:$id" "$scratch/data/mime/icons" || fail "$type does not take the trainer's icon"
grep -q '<comment>Quorvane lesson</comment>' "$scratch/data/mime/${type}.xml" || fail "$type has no comment"

"${desktop[@]}" update-desktop-database "$scratch/data/applications"
grep -qx "$type=$id.desktop;" "$scratch/data/applications/mimeinfo.cache" \
  || fail "the desktop database does not list the trainer for $type"

# The case of the name does not matter, as on every desktop.
for name in radials.qvlesson HOLDS.QVLESSON; do
  echo '{}' >"$scratch/$name"
  found=$("${desktop[@]}" gio info --attributes=standard::content-type "$scratch/$name" \
    | sed -n 's/^ *standard::content-type: //p')
  [ "$found" = "$type" ] || fail "a file $name has the type '$found', not $type"
done
default=$("${desktop[@]}" gio mime "$type" | sed -n 's/^Default application for .*: //p')
[ "$default" = "$id.desktop" ] || fail "a double-click on a lesson opens '$default', not $id.desktop"
echo "lesson type checks passed"
