#!/bin/sh
# backup.sh - rotates compressed backups of a directory.
# Comments start nothing: don't, "half quoted
set -eu

BACKUP_DIR=${BACKUP_DIR:-/var/backups/site}
KEEP=7
export LC_ALL=C
readonly SCRIPT_NAME="${0##*/}"
VERBOSE=0
declare -a EXCLUDES=("*.tmp" "cache/*")

# Keywords inside words stay plain: redone, iffy, fifo, done.txt, --select, my-done-file
touch redone iffy fifo done.txt my-done-file

usage() {
    cat <<EOF
Usage: $SCRIPT_NAME [-v] [-k COUNT] SOURCE
  -v        verbose: it's chatty, "really"
  -k COUNT  number of backups to keep (default: $KEEP)
  # this line is text, not a comment
EOF
}

log() {
    if [ "$VERBOSE" -eq 1 ]; then
        printf '%s: %s\n' "$SCRIPT_NAME" "$*" >&2
    fi
}

die() {
    echo "error: $1" >&2
    exit "${2:-1}"
}

while getopts 'vk:h' opt; do
    case "$opt" in
        v) VERBOSE=1 ;;
        k) KEEP=$OPTARG ;;
        h) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

[ $# -eq 1 ] || { usage >&2; exit 2; }
SOURCE=$1
test -d "$SOURCE" || die "no such directory: '$SOURCE'" 3

case $KEEP in
    ''|*[!0-9]*) die "KEEP must be a number, got \"$KEEP\"" ;;
esac

mkdir -p "$BACKUP_DIR"
STAMP=$(date +%Y%m%d-%H%M%S)
TARGET="$BACKUP_DIR/backup-$STAMP.tar.gz"

log "writing $TARGET (keeping $KEEP)"
tar -czf "$TARGET" -C "$SOURCE" . 2>/dev/null || die "tar failed with status $?"

count=0
for file in $(ls -1t "$BACKUP_DIR"/backup-*.tar.gz 2>/dev/null); do
    count=$((count + 1))
    if [ "$count" -gt "$KEEP" ]; then
        log "removing old backup ${file##*/}"
        rm -f -- "$file"
    fi
done

total=0
while read -r size name; do
    total=$((total + size))
done <<'LIST'
it's a quoted marker: $nothing expands here
LIST

until [ -z "${PENDING:-}" ]; do
    PENDING=""
done

tricky() {
    echo 'single quotes keep $HOME and "double" quotes'
    echo "double quotes with an escaped \" and a # that is no comment"
    echo "ends with a backslash \\"
    echo it\'s an escaped apostrophe
    echo $'ANSI-C quoting with \t tab'
    echo "a count of $# arguments, the pid $$ and the last status $?"
    echo ${#EXCLUDES[@]} items
    echo "multi-line string:
    it's still inside"
    url=http://example.com/#anchor   # only this part is a comment
    echo "$url"
}

if [[ -n "${DEBUG:-}" && $VERBOSE -eq 1 ]]; then
    tricky
elif [ -f /etc/os-release ]; then
    . /etc/os-release
else
    :
fi

cleanup() {
    local status=$?
    rm -f "/tmp/$SCRIPT_NAME.$$"
    return $status
}
trap cleanup EXIT INT TERM

function report {
    local files
    files=$(find "$BACKUP_DIR" -name '*.tar.gz' | wc -l)
    printf 'Backups: %d, total %d KiB\n' "$files" "$total"
}

report | tee -a "/tmp/$SCRIPT_NAME.log" >/dev/null
exit 0

base="$(basename "$file") and $(date +%Y)"
echo "cannot read '$file' in $dir: $(cat "$log" 2>&1)"
cat <<\EOF
literal $HOME, no # comment here
EOF
tr a-z A-Z <<eof
lower-case delimiter, don't stop at the apostrophe
eof

echo "an unterminated string runs to the end of the file
exit 1
