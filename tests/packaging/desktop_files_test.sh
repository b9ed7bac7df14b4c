#!/usr/bin/env bash
# The desktop entry and the AppStream record pass their validators; the entry's MIME types are
# all known to shared-mime-info and cover every shipped language that it has a type for; each
# icon is as large as its name says. Skipped (77) without the validators.
#   desktop_files_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
. "$(dirname "$0")/check.sh"
mime_database=/usr/share/mime/packages/freedesktop.org.xml
for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
[ -f $mime_database ] || { echo "shared-mime-info is not installed" >&2; exit 77; }
desktop=$source_dir/res/desktop/tintora.desktop

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$source_dir"/res/desktop/*.metainfo.xml >&2 \
  || fail "appstreamcli validate"

# "glob type" lines of the database, globs in lower case: "*.c text/x-csrc".
globs=$(awk -F'"' '/<mime-type type=/ { type = $2 }
  /<glob pattern=/ { print tolower($2), type }' $mime_database)
mapfile -t types < <(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')
for type in "${types[@]}"; do
  grep -q "<mime-type type=\"$type\">" $mime_database || fail "unknown MIME type $type"
done

# Languages whose file names shared-mime-info gives only to other formats (.ts to MPEG
# transport streams, .vb to Virtual Boy images).
not_in_mime_database=" TS VB "
for words in "$source_dir"/res/words/*.txt; do
  header=$(head -n1 "$words")
  key=$(sed -n 's/.*COMMAND="\([^"]*\)".*/\1/p' <<<"$header")
  [[ $not_in_mime_database == *" $key "* ]] && continue
  claimed=()
  for name in $(sed -n 's/.*EXTENSIONS="\([^"]*\)".*/\1/p' <<<"$header"); do
    name=${name,,}
    mapfile -t -O ${#claimed[@]} claimed < <(awk -v a="*.$name" -v b="$name" \
      '$1 == a || $1 == b { print $2 }' <<<"$globs")
  done
  [ ${#claimed[@]} -eq 0 ] && continue
  covered=
  for type in "${claimed[@]}"; do
    [[ " ${types[*]} " == *" $type "* ]] && covered=1
  done
  [ -n "$covered" ] || fail "$key: none of ${claimed[*]} is in the desktop entry's MimeType"
done

for icon in "$source_dir"/res/images/hicolor/tintora-*.png; do
  size=${icon##*-}
  size=${size%.png}
  # The PNG header's width and height, big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" \
    | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  expect_eq "$(basename "$icon") size" "${width}x$height" "${size}x$size"
done
finish
