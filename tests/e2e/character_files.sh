# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts after common.sh: reads a saved character file line by line and checks its fields
# against the sheet's rules, failing through common.sh's fail; each file read is copied to artifacts.

separator="--------------"
footer="Gererated by Rollwright 3.1"
# One entry a line: key|label for "label" followed by the field, =text for a fixed line.
layout_a=("name|" "age|Age - " "sex|Gender - " "level|Level - " "race|Race - " "class|Class - "
    "alignment|Alignment - " "=$separator" "str|Strength - " "dex|Dexterity - " "con|Constitution - "
    "int|Intelligence - " "wis|Wisdom - " "cha|Charisma - " "=$separator" "hp|Hit Points - " "=$separator"
    "description|Descrpition - " "=" "background|Background - " "=$separator" "=$footer")
layout_b=("name|" "age|Age - " "sex|Gender - " "race|Race - " "class|Class - " "alignment|Alignment - "
    "=$separator" "description|Descrpition - " "background|Background - " "=$separator" "hp|Hit Points - "
    "=$separator" "str|Strength - " "dex|Dexterity - " "con|Constitution - " "int|Intelligence - "
    "wis|Wisdom - " "cha|Charisma - " "=$separator" "=$footer")

# read_character FILE A|B ARRAY: checks the file's bytes and fixed lines and puts its fields into ARRAY.
read_character() {
    local file=$1 layout=$2
    local -n fields=$3
    local -a lines expected
    local shown="${file##*/}"
    [ -f "$file" ] || fail "$shown was not written"
    cp "$file" "$artifacts/" 2>/dev/null
    [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" != "efbbbf" ] || fail "$shown starts with a byte-order mark"
    [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "$shown does not end with CR LF"
    [ "$(tr -cd '\n' <"$file" | wc -c)" = "$(grep -c $'\r$' "$file")" ] || fail "$shown has a line not ended by CR LF"
    ! grep -q $'\r.' "$file" || fail "$shown has a carriage return inside a line"
    mapfile -t lines < <(sed 's/\r$//' "$file")
    if [ "$layout" = A ]; then expected=("${layout_a[@]}"); else expected=("${layout_b[@]}"); fi
    [ ${#lines[@]} -eq ${#expected[@]} ] || fail "$shown has ${#lines[@]} lines, layout $layout has ${#expected[@]}"
    fields=()
    local i entry key label line
    for i in "${!expected[@]}"; do
        entry=${expected[i]}
        line=${lines[i]}
        if [[ $entry == =* ]]; then
            [ "$line" = "${entry#=}" ] || fail "$shown line $((i + 1)) is \"$line\", expected \"${entry#=}\""
            continue
        fi
        key=${entry%%|*}
        label=${entry#*|}
        if [ "$key" = name ]; then
            [[ $line == "   "*"   " && ${#line} -ge 6 ]] || fail "$shown line 1 \"$line\" is not the name between three blanks each side"
            fields["name"]=${line:3:${#line}-6}
        else
            [[ $line == "$label"* ]] || fail "$shown line $((i + 1)) \"$line\" does not start with \"$label\""
            # shellcheck disable=SC2034 # a name reference to the caller's array
            fields[$key]=${line#"$label"}
        fi
    done
}

expect_field() {
    local -n f=$1
    [ "${f[$2]}" = "$3" ] || fail "$4: $2 is \"${f[$2]}\", expected \"$3\""
}

ability_keys=(str dex con int wis cha)
ability_names=(Strength Dexterity Constitution Intelligence Wisdom Charisma)

# Scores as rolled: Strength 3 to 20, the others 3 to 18.
expect_rolled_scores() {
    local -n f=$1
    local i value high
    for i in "${!ability_keys[@]}"; do
        value=${f[${ability_keys[i]}]}
        [[ $value =~ ^[0-9]+$ ]] || fail "$2: ${ability_names[i]} \"$value\" is not a whole number"
        high=18
        [ "$i" -eq 0 ] && high=20
        ((value >= 3 && value <= high)) || fail "$2: rolled ${ability_names[i]} $value is outside 3 to $high"
    done
}

# A race's adjustment of each score, in the order of ability_keys.
race_adjustment() {
    case $1 in
    Human | Half-Elf) echo "0 0 0 0 0 0" ;;
    Elf) echo "0 1 -1 0 0 0" ;;
    Dwarf) echo "0 0 1 0 0 -1" ;;
    Halfling) echo "-1 1 0 0 0 0" ;;
    Gnome) echo "0 0 0 1 -1 0" ;;
    *) fail "unknown race \"$1\"" ;;
    esac
}

# The shown scores are the rolled ones with the race's adjustment, never added up over several changes.
expect_adjusted_scores() {
    local -n base_=$1 shown_=$2
    local race=$3 where=$4 i key expected
    local -a adjustment
    read -r -a adjustment <<<"$(race_adjustment "$race")"
    for i in "${!ability_keys[@]}"; do
        key=${ability_keys[i]}
        expected=$((${base_[$key]} + ${adjustment[i]}))
        [ "${shown_[$key]}" = "$expected" ] ||
            fail "$where: ${ability_names[i]} is ${shown_[$key]}, expected ${base_[$key]} rolled with $race's ${adjustment[i]}"
    done
}

# The class must be one the shown scores and the race allow.
expect_allowed_class() {
    local -n f=$1
    local where=$2 prime
    case ${f[class]} in
    Fighter) prime=str ;;
    Thief) prime=dex ;;
    Mage) prime=int ;;
    Priest) prime=wis ;;
    *) fail "$where: \"${f[class]}\" is not a class" ;;
    esac
    local score=${f[$prime]}
    ((score >= 9)) || fail "$where: ${f[class]} drawn with its prime requisite $score, below 9"
    [ "${f[class]}/${f[race]}" != "Mage/Dwarf" ] || fail "$where: a Dwarf drew Mage"
    [ "${f[class]}/${f[race]}" != "Priest/Elf" ] || fail "$where: an Elf drew Priest"
}

hit_die() {
    case $1 in
    Fighter) echo 10 ;; Thief) echo 6 ;; Priest) echo 8 ;; Mage) echo 4 ;;
    esac
}

# check_hero_files BUTTON_FILE MENU_FILE NAME CLASS DRAWN: the two saves of the finished character, the Save
# button's after Roll For HP and File > Save's after Max: the typed name, the starting texts, a Dwarf of CLASS with
# "Chaotic Neutral", the scores of the class draw's file (the array DRAWN) and the hit points of each command. Sets
# saved_hp to the rolled hit points.
check_hero_files() {
    local button_file=$1 menu_file=$2 hero=$3 class=$4 file where key die
    local -n scores=$5
    # shellcheck disable=SC2034 # filled and read through name references
    local -A saved_a saved_b
    read_character "$button_file" A saved_a
    read_character "$menu_file" B saved_b
    for file in a b; do
        where="the $([ $file = a ] && echo "Save button's" || echo "File > Save") file"
        expect_field "saved_$file" name "$hero" "$where"
        expect_field "saved_$file" age 15 "$where"
        expect_field "saved_$file" sex Other "$where"
        expect_field "saved_$file" race Dwarf "$where"
        expect_field "saved_$file" class "$class" "$where"
        expect_field "saved_$file" alignment "Chaotic Neutral" "$where"
        expect_field "saved_$file" description "Type your description" "$where"
        expect_field "saved_$file" background "Type your background here." "$where"
        for key in "${ability_keys[@]}"; do
            expect_field "saved_$file" "$key" "${scores[$key]}" "$where"
        done
    done
    expect_field saved_a level 1 "the Save button's file"
    die=$(hit_die "$class")
    saved_hp=${saved_a[hp]}
    if ! [[ $saved_hp =~ ^[0-9]+$ ]] || ((saved_hp < 1 || saved_hp > die)); then
        fail "Roll For HP gave \"$saved_hp\" for a level 1 $class, not 1 to $die"
    fi
    expect_field saved_b hp "$die" "the File > Save file (Max for a level 1 $class)"
}

# expect_same_file BEFORE AFTER: File > Save after Main Menu and Start wrote the very bytes it wrote before.
expect_same_file() {
    cmp -s "$1" "$2" || fail "the sheet changed across Main Menu and Start: ${2##*/} differs from the one saved before"
}

# expect_maximised_copy EARLIER LATER DIE: the Save button's file after Main Menu and Start is the earlier one but
# for the hit points, which Max has set to DIE since.
expect_maximised_copy() {
    diff <(sed '16d' "$1") <(sed '16d' "$2") >/dev/null ||
        fail "the Save button's file after Main Menu differs from the earlier one in more than the hit points"
    [ "$(sed -n '16p' "$2")" = $'Hit Points - '"$3"$'\r' ] ||
        fail "the Save button's file after Main Menu does not hold Max's $3 hit points"
}

# check_drawn_character FILE HOW: the file saved after the race scroller reached Dwarf (HOW says how) and Roll For
# Class: the scores in rolled with the Dwarf's adjustment, a class they allow and no hit points yet. Reads it into
# drawn and sets class and die.
check_drawn_character() {
    local shown="${1##*/}"
    read_character "$1" A drawn
    expect_field drawn race Dwarf "$shown ($2)"
    expect_adjusted_scores rolled drawn Dwarf "$shown"
    expect_allowed_class drawn "$shown"
    expect_field drawn hp 0 "$shown (a class draw clears the hit points)"
    class=${drawn[class]}
    die=$(hit_die "$class")
}
