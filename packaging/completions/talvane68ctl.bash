# bash completion for talvane68ctl. The program itself says what may follow
# (talvane68ctl __complete WORD...); file names come from bash.

_talvane68ctl() {
    local cur=${COMP_WORDS[COMP_CWORD]} line i word joined=0
    local -a words=() files=()
    # bash splits "sim:DIR" and "--device=hid" at ':' and '='; join them again.
    for ((i = 1; i <= COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ ($word == : || $word == =) && ${#words[@]} -gt 0 ]]; then
            words[-1]+=$word
            joined=1
        elif ((joined)); then
            words[-1]+=$word
            joined=0
        else
            words+=("$word")
        fi
    done
    COMPREPLY=()
    while IFS= read -r line; do
        case $line in
        ::files) mapfile -t files < <(compgen -f -- "$cur") ;;
        ::files:*) mapfile -t files < <(compgen -d -- "$cur"; compgen -f -X "!*${line#::files:}" -- "$cur") ;;
        *) COMPREPLY+=("$(printf '%q' "$line")") ;;
        esac
    done < <("${COMP_WORDS[0]}" __complete "${words[@]}" 2>/dev/null)
    if ((${#files[@]})); then
        compopt -o filenames 2>/dev/null
        COMPREPLY+=("${files[@]}")
    fi
}
complete -F _talvane68ctl talvane68ctl
