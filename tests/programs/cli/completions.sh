#!/bin/bash
# The shell completions of talvane68ctl, as bash and fish run them.
# completions.sh BIN_DIR COMPLETIONS_DIR
set -u
bin=$(realpath "$1")
dir=$(realpath "$2")
export PATH=$bin:$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
touch "$work/mine.prf" "$work/notes.txt"
cd "$work" || exit 1
failures=0

# bash: what _talvane68ctl offers for a line ending at the cursor.
bash_offers() {
    bash -c '
        source "$1"
        read -r -a COMP_WORDS <<<"$2"
        [[ $2 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _talvane68ctl
        printf "%s\n" "${COMPREPLY[@]}"' _ "$dir/talvane68ctl.bash" "$1"
}

fish_offers() {
    fish --no-config -c "source $dir/talvane68ctl.fish; complete -C '$1'" | cut -f1
}

# expect SHELL LINE WANTED [UNWANTED]: the offers hold every word of WANTED
# and none of UNWANTED (words separated by '|' where one holds a space).
expect() {
    local offers missing IFS=' |'
    offers=$("$1"_offers "$2")
    [[ $3 == *"|"* ]] && IFS='|'
    for want in $3; do
        if ! grep -qxF -- "$want" <<<"$offers"; then
            missing+=" $want"
        fi
    done
    for unwanted in ${4:-}; do
        if grep -qxF -- "$unwanted" <<<"$offers"; then
            missing+=" (not $unwanted)"
        fi
    done
    if [ -n "${missing:-}" ]; then
        echo "FAIL $1 '$2': missing$missing; offered: $(tr '\n' ' ' <<<"$offers" | cut -c1-300)"
        failures=$((failures + 1))
    fi
}

for shell in bash fish; do
    expect $shell "talvane68ctl " "set-key show detect doctor" "__complete"
    expect $shell "talvane68ctl --" "--device --timeout --help"
    expect $shell "talvane68ctl --device " "hid"
    expect $shell "talvane68ctl set-key mine.prf fn " "ESC Space Fn Ctrl" "first"
    expect $shell "talvane68ctl set-key mine.prf " "first fn"
    expect $shell "talvane68ctl set-key --keyboard first " "ESC Space"
    expect $shell "talvane68ctl set-key mine.prf fn Space " "Single Multimedia Macro NotSet"
    expect $shell "talvane68ctl set-key mine.prf fn Space Multimedia " "Mute VolumeUp" "ESC"
    expect $shell "talvane68ctl set-key mine.prf first 1 Power " "Sleep" "Mute"
    expect $shell "talvane68ctl set-key mine.prf first 1 Combo A + " "C"
    expect $shell "talvane68ctl set-colour mine.prf all " "red teal"
    expect $shell "talvane68ctl macro " "export import"
    expect $shell "talvane68ctl detect --" "--json"
    expect $shell "talvane68ctl show " "mine.prf" "notes.txt"
    expect $shell "talvane68ctl firmware " "notes.txt"
done
# Names with spaces reach bash escaped, as one word.
expect bash "talvane68ctl set-key mine.prf first 1 Single Left" 'Left\ CONTROL|LEFT\ ARROW'
expect fish "talvane68ctl set-key mine.prf first 1 Single Left" 'Left CONTROL|Left Alt'
# Folders are offered for a profile.
expect bash "talvane68ctl show fol" "folder"
expect fish "talvane68ctl show fol" "folder/"
# zsh reads its file.
zsh -n "$dir/_talvane68ctl" || failures=$((failures + 1))

[ "$failures" -eq 0 ] && echo "completions: all offers as expected"
exit $((failures > 0))
