# fish completion for talvane68ctl. The program itself says what may follow
# (talvane68ctl __complete WORD...); file names come from fish.

function __talvane68ctl_complete
    set -l tokens (commandline -opc)
    set -l current (commandline -ct)
    for line in ($tokens[1] __complete $tokens[2..-1] "$current" 2>/dev/null)
        switch $line
            case '::files'
                __fish_complete_path "$current"
            case '::files:*'
                # Folders and the files of that ending only.
                set -l ending (string replace -- '::files:' '' $line | string escape --style=regex)
                __fish_complete_path "$current" | string match -r -- '^[^\t]*(/|'$ending')(\t.*)?$'
            case '*'
                echo $line
        end
    end
end

complete -c talvane68ctl -f -a '(__talvane68ctl_complete)'
