#!/usr/bin/env fish
# A small backup helper, written to exercise the fish words file.

set -g backup_dir ~/backups
set -l max_copies 5
set -x BACKUP_VERBOSE 1
set -U fish_greeting ""

function log --description 'Print a message when verbose'
    if test "$BACKUP_VERBOSE" = 1
        echo "backup: $argv" >&2
    end
end

function backup_file --argument-names path
    if not test -f $path
        log "no such file: $path"
        return 1
    end
    set -l name (basename $path)
    set -l stamp (date +%Y%m%d-%H%M%S)
    mkdir -p $backup_dir
    cp $path "$backup_dir/$name.$stamp"; or return 2
    log "copied $name # not a comment"
    prune $name
end

function prune --argument-names name
    set -l copies (ls -1 $backup_dir/$name.* 2>/dev/null | sort)
    set -l count (count $copies)
    while test $count -gt $max_copies
        rm -- $copies[1]
        set -e copies[1]
        set count (math $count - 1)
    end
end

function list_backups
    for file in $backup_dir/*
        set -l size (stat -c %s $file)
        printf '%-40s %8d\n' (basename $file) $size
    end
end

function restore
    argparse 'f/force' 'n/dry-run' -- $argv
    or return
    set -l target $argv[1]
    switch $target
        case '*.conf' '*.ini'
            log "restoring a config file"
        case ''
            echo "usage: restore [-f] FILE" >&2
            return 1
        case '*'
            log "restoring $target"
    end
    if set -q _flag_dry_run
        echo "would restore $target"
    else if set -q _flag_force; and test -e $target
        cp -f $backup_dir/$target.* $target
    else
        begin
            echo "not overwriting $target"
            echo "use -f to force"
        end
    end
end

# Escapes, quotes and odd characters.
set -l quoted "double \"quoted\" \$HOME and $HOME"
set -l single 'single \'quoted\' with $HOME left alone'
set -l escaped a\ b\nc
set -l list one two three
echo $list[2..3] $quoted $single $escaped

# Command substitution, pipes and logic.
set -l files (find . -name '*.fish' | head -n 10)
and echo (count $files) files
or echo none
not test -d /tmp/nowhere; and echo "missing"
command ls -la | string match -r '^d' | string replace -a ' ' '_'
builtin echo builtin
string join ', ' $files | read -l joined

if contains -- --help $argv
    echo "usage: backup FILE..."
    exit 0
end

for path in $argv
    backup_file $path
    or break
end

while read -l line
    test -z "$line"; and continue
    echo "> $line"
end < /etc/hostname

abbr -a bk backup_file
alias ll 'ls -l'
set -l total 0
for n in 1 2 3 42
    set total (math $total + $n)
end
echo "total: $total"
true; and false; or echo "false failed"
set_color red; echo "done"; set_color normal
echo "an unterminated string runs to the end of the file
