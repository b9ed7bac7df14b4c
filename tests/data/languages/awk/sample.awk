#!/usr/bin/awk -f
# report.awk -- sums an access log by status and by hour.
#
# usage: awk -f report.awk -v top=5 access.log
# A "#" inside a string or a /regex/ is no comment.

@include "join.awk"

function pad(s, width,    n) {
    n = width - length(s)
    while (n-- > 0)
        s = s " "
    return s
}

function hour_of(stamp,    parts) {
    # [18/Dec/2026:09:15:02 +0000] -> 09
    split(stamp, parts, ":")
    return parts[2] + 0
}

function percent(part, whole) {
    if (whole == 0)
        return 0
    return 100 * part / whole
}

BEGIN {
    FS = " "
    OFS = "\t"
    if (top == "")
        top = 10
    hash = "#"            # a string, not a comment
    split("GET POST PUT DELETE", known_methods, / /)
    for (i in known_methods)
        method_ok[known_methods[i]] = 1
    printf "%-8s %s\n", "status", "count" > "/dev/stderr"
}

# Skip comments and empty lines of the log itself.
/^#/ || NF == 0 { next }

$9 ~ /^[1-5][0-9][0-9]$/ {
    status[$9]++
    bytes += ($10 == "-" ? 0 : $10)
}

$6 ~ /"(GET|POST)/ {
    method = substr($6, 2)
    if (!(method in method_ok))
        unknown[method]++
}

$7 !~ /\.(css|js|png)$/ && $9 == 200 {
    pages[$7]++
}

{
    hours[hour_of($4)]++
    total++
    # Division is no regular expression: half / 2 / 1 stays code.
    half = total / 2 / 1
}

/\/api\/v[0-9]+\// { api++ }
/[#\/]/ { odd++ }

END {
    print "requests", total
    print "kilobytes", int(bytes / 1024)
    print "api share", sprintf("%.1f%%", percent(api, total))
    for (s in status)
        print pad(s, 8), status[s]
    n = asorti(pages, sorted)
    for (i = 1; i <= n && i <= top; i++)
        printf "%3d. %s (%d)\n", i, sorted[i], pages[sorted[i]]
    for (h = 0; h < 24; h++) {
        if (!(h in hours))
            continue
        line = sprintf("%02d ", h)
        for (j = 0; j < hours[h] / 10; j++)
            line = line "*"
        print line
    }
    while ((getline line < "extra.txt") > 0)
        extra++
    close("extra.txt")
    cmd = "date +%Y-%m-%d"
    cmd | getline today
    close(cmd)
    gsub(/-/, "/", today)
    print "report of", today, "escaped \"quotes\" and a tab:\t."
    if (length(unknown) > 0) {
        for (m in unknown)
            print "unknown method", toupper(m), unknown[m] | "sort -k3 -n"
    }
    numbers = 42 + 3.14 + 1e3 + 0x1F + .5
    exit (total > 0 ? 0 : 1)
}
