# bash completion for tintora: options, their values, files and directories.
# Language keys and theme names come from the tintora being completed, so a --words-dir given
# earlier on the line (or a build tree's program) offers exactly what that run would see.

_tintora_options='-o --output -d --output-dir -r --recursive -l --language -j --jobs
  --line-numbers --tab-width --page --encoding --words-dir --theme --list-themes --no-config
  -f --format --css-file --colors --lines --line-start --mark-lines
  -q --quiet --verbose --profile --check --list-languages -h --help --version --'

# A few code pages people use; --encoding takes any ASCII-compatible iconv name.
_tintora_encodings='auto UTF-8 CP932 EUC-JP ISO-8859-1 ISO-8859-15 CP1252 ISO-2022-JP'

# Prints the first column of "tintora --list-languages" or "--list-themes" for the words
# directory named on the line, if any.
_tintora_list() {
    local program=${COMP_WORDS[0]/#\~/$HOME} i words_dir=()
    for ((i = 1; i < COMP_CWORD - 1; i++)); do
        if [[ ${COMP_WORDS[i]} == --words-dir ]]; then
            [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
            words_dir=(--words-dir "${COMP_WORDS[i + 1]/#\~/$HOME}")
        fi
    done
    "$program" "${words_dir[@]}" "$1" 2>/dev/null </dev/null | cut -f1
}

# Adds the words of $1 that begin with $2, ignoring ASCII case (keys are stored upper-cased).
_tintora_reply_matching() {
    local word
    for word in $1; do
        [[ ${word,,} == "${2,,}"* ]] && COMPREPLY+=("$word")
    done
}

_tintora() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} i
    COMPREPLY=()
    # --name=value reaches us as three words: --name, =, value.
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]} cur=
    elif [[ $prev == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    case $prev in
        -o | --output | --css-file)
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return ;;
        -d | --output-dir | --words-dir)
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return ;;
        -l | --language)
            _tintora_reply_matching "$(_tintora_list --list-languages)" "$cur"
            return ;;
        --theme)
            _tintora_reply_matching "$(_tintora_list --list-themes)" "$cur"
            compopt -o filenames
            mapfile -t -O ${#COMPREPLY[@]} COMPREPLY < <(compgen -f -X '!*.theme' -- "$cur")
            mapfile -t -O ${#COMPREPLY[@]} COMPREPLY < <(compgen -d -- "$cur")
            return ;;
        --encoding)
            _tintora_reply_matching "$_tintora_encodings" "$cur"
            return ;;
        -f | --format)
            mapfile -t COMPREPLY < <(compgen -W 'html css rtf ansi' -- "$cur")
            return ;;
        --colors)
            mapfile -t COMPREPLY < <(compgen -W '256' -- "$cur")
            return ;;
        -j | --jobs | --tab-width | --lines | --line-start | --mark-lines)
            return ;;
    esac
    local options_ended=
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && options_ended=1
    done
    if [[ $cur == -* && -z $options_ended ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$_tintora_options" -- "$cur")
        return
    fi
    compopt -o filenames
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _tintora tintora
