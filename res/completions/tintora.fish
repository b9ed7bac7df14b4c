# fish completion for tintora: options, their values, files and directories.
# Language keys and theme names come from the tintora being completed, with the --words-dir
# given on the line, so they are exactly what that run would see.

# "tintora --list-languages" or "--list-themes" as completion candidates: the first column,
# a tab, the second column as the description.
function __tintora_list
    set -l tokens (commandline -opc)
    set -l words_dir
    for i in (seq 2 (count $tokens))
        switch $tokens[$i]
            case --words-dir
                set words_dir --words-dir $tokens[(math $i + 1)]
            case '--words-dir=*'
                set words_dir --words-dir (string replace -- --words-dir= '' $tokens[$i])
        end
    end
    $tokens[1] $words_dir $argv[1] 2>/dev/null </dev/null | string replace -r '^([^\t]*)\t([^\t]*).*' '$1\t$2'
end

complete -c tintora -s o -l output -r -F -d 'Convert the one SOURCE into FILE'
complete -c tintora -s d -l output-dir -x -a '(__fish_complete_directories)' -d 'Convert each SOURCE into DIR/name.html'
complete -c tintora -s r -l recursive -d 'The SOURCEs are directory trees, mirrored under DIR'
complete -c tintora -s l -l language -x -a '(__tintora_list --list-languages)' -d 'Use this language instead of finding it'
complete -c tintora -s j -l jobs -x -d 'Conversions side by side'
complete -c tintora -l line-numbers -d 'A number before each line'
complete -c tintora -l tab-width -x -a '2 4 8' -d 'Expand tabs to spaces at this width'
complete -c tintora -l page -d 'Write the complete preview page instead of the bare fragment'
complete -c tintora -s f -l format -x -a 'html css rtf ansi' -d 'The output form'
complete -c tintora -l css-file -r -F -d "With --format css: write the theme's stylesheet here"
complete -c tintora -l colors -x -a '256' -d 'With --format ansi: 256 colours instead of 24-bit'
complete -c tintora -l lines -x -d 'Write only lines A to B (A:B, A:, :B)'
complete -c tintora -l line-start -x -d 'Number the first written line N'
complete -c tintora -l mark-lines -x -d 'Mark these lines (3,5-8)'
complete -c tintora -l encoding -x -a 'auto UTF-8 CP932 EUC-JP ISO-8859-1 ISO-8859-15 CP1252 ISO-2022-JP' -d 'Code page of sources, words files and output'
complete -c tintora -l words-dir -x -a '(__fish_complete_directories)' -d 'Directory of the words files'
complete -c tintora -l theme -r -a '(__tintora_list --list-themes)' -d 'Colours of each role and the background from this theme'
complete -c tintora -l list-themes -d 'Print name, kind and path of each theme'
complete -c tintora -l no-config -d 'Ignore the config file'
complete -c tintora -s q -l quiet -d 'No progress line and no summary'
complete -c tintora -l verbose -d 'One line per file with its language and code page'
complete -c tintora -l profile -d "Each rule's search time, matches and painted characters"
complete -c tintora -l check -d 'Check words files (default: all of the words directory)'
complete -c tintora -l list-languages -d 'Print key, name, priority, path, extensions and interpreters'
complete -c tintora -s h -l help -d 'Print the help and exit'
complete -c tintora -l version -d 'Print the version and exit'
