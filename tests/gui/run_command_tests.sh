#!/usr/bin/env bash
# Command tests: drives the real KelmoCut.exe under Wine on a virtual display
# as a user does — buttons, shortcuts pressed on the keyboard, double clicks
# in the parts list, typing, Enter, Esc and Tab in the row editor, the open
# and save dialogs with typed paths, the questions and their answers — and
# checks what the user sees: dialog fields, message boxes and their owners,
# the title, the list cells, the selected row, the status colour and the
# bytes of the files written.
#
#   tests/gui/run_command_tests.sh [KelmoCut.exe [gui_driver.exe]]
#
# COMMAND_CASES, when set, names the cases to run (add edit stock ...).
# Defaults: build/windows/KelmoCut.exe and build/windows/gui_driver.exe. The
# Wine prefix is build/gui-cmd-wine (GUI_CMD_WINEPREFIX overrides it); files,
# logs and screenshots go to build/gui-cmd. Prints "PASS name" or
# "FAIL name: reason" per check and "N passed, M failed" at the end; the exit
# code is non-zero on any failure. Every wait is a poll with a deadline;
# everything started here is ended here.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
app=$(absolute "${1:-$root/build/windows/KelmoCut.exe}")
driver=$(absolute "${2:-$root/build/windows/gui_driver.exe}")
out=$root/build/gui-cmd
export WINEPREFIX=${GUI_CMD_WINEPREFIX:-$root/build/gui-cmd-wine}
# shellcheck source=tests/gui/harness_common.sh
source "$here/harness_common.sh"

files=$out/files  # everything the program writes or reads here

# --- what the program shows -----------------------------------------------------

en_name="Enter a name of up to 48 characters."
en_repeat="This name or ID already exists."
en_piece="The part exceeds the stock length. Shorten it or use longer stock."
en_write="Cannot save. Check folder permissions and close the file in other applications."
en_unsaved="Save your changes before continuing?"
en_empty_unsaved="Continue without saving this empty table?"
en_confirm="Delete the selected row?"
en_numbers="Enter a whole number in the range"
ru_write="Не удалось записать файл. Проверьте доступ к папке и закройте файл в других программах."
en_sample_title="$title_en$sep""Example data$suffix"
en_changed_title="* $title_en$suffix"

# The English example as saved: 51 bytes.
tsv_en=$'6000\t3\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n'
tsv_ru=$'6000\t3\r\nСтойка\t2450\t4\r\nПоперечина\t1120\t6\r\nПланка\t680\t5\r\n'
tsv_kk=$'6000\t3\r\nТірек\t2450\t4\r\nКөлденең тірек\t1120\t6\r\nТақтайша\t680\t5\r\n'

# csv_row CELL...: one CSV row as the export writes it (no cell here needs
# an apostrophe or doubled quotes).
csv_row() {
    local cell first=1
    for cell in "$@"; do
        [ "$first" -eq 1 ] || printf ';'
        first=0
        printf '"%s"' "$cell"
    done
    printf '\r\n'
}
# example_csv A B C CAPTIONS(4) TOTALS(4): the report of the example whose
# parts are called A (2450), B (1120) and C (680).
example_csv() {
    printf '\xef\xbb\xbf'
    csv_row "$4" "$5" "$6" "$7"
    csv_row 1 "$1 × 2 + $3 × 1" 5586 414
    csv_row 2 "$1 × 2 + $3 × 1" 5586 414
    csv_row 3 "$2 × 5" 5612 388
    csv_row 4 "$2 × 1 + $3 × 3" 3169 2831
    printf '\r\n'
    csv_row "$8" "$9" "${10}" "${11}"
    csv_row 4 15 33 4047
}
csv_en() { example_csv Post Crossbar Strip "No." Parts "Used, mm" "Offcut, mm" "Stock bars" Pieces "Kerf loss, mm" "Offcuts, mm"; }
csv_ru() { example_csv Стойка Поперечина Планка "№" Детали "Занято, мм" "Остаток, мм" Заготовок Деталей "Пропилы, мм" "Остаток, мм"; }
csv_kk() { example_csv Тірек "Көлденең тірек" Тақтайша "№" Бөлшектер "Жұмсалды, мм" "Қалдық, мм" Дайындама Бөлшектер "Кесіктер, мм" "Қалдық, мм"; }

# A file to open (stock 5000, kerf 4).
frame_tsv=$'5000\t4\nFrame\t1500\t3\nCorner\t900\t2\n'
parts_frame=$'Frame\t1500\t3\nCorner\t900\t2'

# --- helpers --------------------------------------------------------------------

winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Real key presses and typing, through the X server, to the window that has
# the keyboard focus in the program.
keys() { xdotool key --delay 40 "$@" 2>>"$out/xdotool.log"; }
type_text() { xdotool type --delay 30 -- "$1" 2>>"$out/xdotool.log"; }

# A click and a double click on a cell of the parts list.
click_row() {  # click_row ITEM
    drv cell-rect 113 "$1" 0 || return 1
    local l t r b
    read -r l t r b <<<"${reply%%$'\n'*}"
    xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1 2>>"$out/xdotool.log"
}
double_click_row() {  # double_click_row ITEM
    drv cell-rect 113 "$1" 0 || return 1
    local l t r b
    read -r l t r b <<<"${reply%%$'\n'*}"
    xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click --repeat 2 --delay 80 1 2>>"$out/xdotool.log"
}

english() {  # the language box: English, the example's names follow
    if drv select-language 2 && drv wait-window --title-contains "$title_en" --timeout-ms "$reaction_ms"; then
        pass "$case: English"
    else
        fail "$case: English" "$reply"
    fi
}

wait_title() {  # wait_title NAME TITLE: polls until the title is TITLE
    local limit=$(($(date +%s%N) + reaction_ms * 1000000))
    while drv title; do
        [ "$reply" = "$2" ] && { pass "$case: $1"; return 0; }
        [ "$(date +%s%N)" -ge "$limit" ] && break
        sleep 0.1
    done
    fail "$case: $1" "expected [$2], got [$reply]"
    return 1
}

# expect_box NAME TEXT [OWNER]: one message box with the program's caption
# and this text (line feeds written as \n), owned by OWNER ("main" or
# "editor"); it is left open.
expect_box() {
    local caption=${box_caption:-$title_en} lines
    if ! drv message-box --with-owner 1 --timeout-ms "$reaction_ms"; then
        fail "$case: $1" "no message box: $reply"
        return 1
    fi
    mapfile -t lines <<<"$reply"
    check_eq "$case: $1" $'count 1\ncaption '"$caption"$'\ntext '"$2" \
        "$(printf '%s\n' "${lines[@]:0:3}" | head -c -1)"
    if [ $# -ge 3 ]; then
        case ${lines[3]:-} in "owner $3"*) pass "$case: $1 is owned by the $3 window" ;;
            *) fail "$case: $1 is owned by the $3 window" "${lines[3]:-no owner line}" ;; esac
    fi
}

answer() {  # answer NAME BUTTON_ID
    check_driver "$1" "remaining 0" answer-box "$2" --timeout-ms "$reaction_ms"
}

no_dialogs() {  # no_dialogs NAME: no message box, editor or file dialog is open
    check_driver "$1" "" dialogs
}

check_editor() {  # check_editor NAME CAPTION FIELD...
    local name=$1 expected="caption $2" id=300
    shift 2
    local value
    for value in "$@"; do
        expected+=$'\n'"$id $value"
        id=$((id + 1))
    done
    check_driver "$name" "$expected" editor --timeout-ms "$reaction_ms"
}

editor_closed() {  # editor_closed NAME: the row editor has gone, focus back in the list
    check_driver "$1: the editor closes, focus back in the parts list" \
        $'gone\nfocus SysListView32 113 in main' editor-gone --timeout-ms "$reaction_ms"
}

# file_dialog NAME TITLE PROPOSED ok PATH | cancel: the open or save dialog
# with that caption proposes PROPOSED (a name, or a full path: its name in
# the name box and its folder as the dialog's folder); a path is typed and OK
# pressed, or Cancel pressed.
file_dialog() {
    local name=$1 title=$2 proposed=$3 lines
    shift 3
    if ! drv file-dialog "$title" "$@" --timeout-ms "$reaction_ms"; then
        fail "$case: $name: file dialog" "$reply"
        return 1
    fi
    mapfile -t lines <<<"$reply"
    case $proposed in
        *\\*) check_eq "$case: $name: proposed file" "name ${proposed##*\\} | folder ${proposed%\\*}" \
            "${lines[0]} | ${lines[1]}" ;;
        *) check_eq "$case: $name: proposed name" "name $proposed" "${lines[0]}" ;;
    esac
}

check_bytes() {  # check_bytes NAME FILE EXPECTED_BYTES_FILE
    if [ ! -f "$2" ]; then
        fail "$case: $1" "no file $2"
    elif cmp -s "$2" "$3"; then
        pass "$case: $1 ($(stat -c %s "$2") bytes)"
    else
        fail "$case: $1" "bytes differ: $(od -An -c "$2" | head -c 300 | tr -s ' \n' ' ')"
    fi
}

check_absent() {  # check_absent NAME PATH
    if [ -e "$2" ]; then fail "$case: $1" "$2 exists"; else pass "$case: $1"; fi
}

check_no_tmp() {  # check_no_tmp NAME FOLDER...
    local found
    found=$(find "${@:2}" -maxdepth 1 -name '*.tmp' 2>/dev/null)
    if [ -z "$found" ]; then pass "$case: $1"; else fail "$case: $1" "left behind: $found"; fi
}

# check_status NAME COLOUR: the status text is drawn in that colour (white
# or amber) on the deep green band, in a screenshot taken until it is so or
# the time is up.
check_status() {
    local shot=$out/$case-status-$1.png checks=$out/$case-status-$1.checks results x0 y0 x1 y1
    measure 96 || return
    x0=$(sx 20)
    y0=$(sy $((H - 34)))
    x1=$(sx $((W / 2 + 100)))
    y1=$((oy + client_h))
    # Only the band is taken from the screen; the check is in its coordinates.
    echo "$case:status-$1 text 0 0 $((x1 - x0)) $((y1 - y0))" \
        "${colour[deep_green]} $2 white=${colour[white]} amber=${colour[amber]}" >"$checks"
    local limit=$(($(date +%s%N) + screen_deadline_s * 1000000000))
    while :; do
        if import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "PNG24:$shot" 2>>"$out/wine.log"; then
            results=$(python3 "$here/png_probe.py" "$shot" "$checks" 2>&1)
        else
            results="FAIL $case:status-$1: import failed"
        fi
        case $results in PASS*) break ;; esac
        [ "$(date +%s%N)" -ge "$limit" ] && break
        sleep 0.2
    done
    case $results in PASS*) pass "${results#PASS }" ;; *) fail "$case: status $1" "${results#FAIL }" ;; esac
}

# --- cases: the row editor --------------------------------------------------------

case_add() {  # Add: failing Apply keeps the dialog and the fields; a good one installs the row
    case=add
    start_app C.UTF-8 || { kill_app; return; }
    english
    drv command 106
    check_editor "Add opens the editor" "Add$sep$title_en" "" 1 1
    check_driver "focus in the name field" "Edit 300 in editor" wait-focus 300 --timeout-ms "$reaction_ms"

    keys Return  # Apply with no name
    expect_box "empty name" "$en_name" editor
    answer "empty name answered" 1
    check_editor "fields kept after the empty name" "Add$sep$title_en" "" 1 1
    check_driver "document unchanged" "$parts_en" list-cells 113

    check_driver "focus back in the dialog" "Edit 300 in editor" wait-focus 300 --timeout-ms "$reaction_ms"
    type_text "Post"
    keys Tab
    type_text "900"  # the length field's text was selected by Tab
    check_editor "typed name and length" "Add$sep$title_en" Post 900 1
    keys Return
    expect_box "name that exists" "$en_repeat" editor
    answer "name that exists answered" 1
    check_editor "fields kept after the repeated name" "Add$sep$title_en" Post 900 1
    check_driver "document unchanged after the repeated name" "$parts_en" list-cells 113

    # Tab order: the fields top to bottom, then Apply and Cancel.
    local order="" id
    drv focus; order=${reply%% in*}
    for id in 1 2 3 4; do
        keys Tab
        sleep 0.05
        drv focus
        order+=" | ${reply%% in*}"
    done
    case $order in
        "Edit 300 | Edit 301 | Edit 302 | Button 1 | Button 2"* | "Edit 301 | Edit 302 | Button 1 | Button 2 | Edit 300"*)
            pass "$case: Tab order ($order)" ;;
        *) fail "$case: Tab order" "$order" ;;
    esac

    drv set-field 300 "  Beam  "
    drv set-field 301 "0900"
    drv set-field 302 "2"
    check_editor "fields set" "Add$sep$title_en" "  Beam  " "0900" 2
    drv click 1
    editor_closed "Apply"
    wait_title "changed title" "$en_changed_title"
    check_driver "row appended, trimmed, length as typed" "$parts_en"$'\nBeam\t0900\t2' list-cells 113
    check_driver "new row selected" 3 selected 113
    check_status after-add amber
    no_dialogs "no dialog left"
    stop_app 7
}

case_edit() {  # Edit by double click, Enter in the list and the button; Esc, Cancel, close box
    case=edit
    start_app C.UTF-8 || { kill_app; return; }
    english
    double_click_row 1
    check_editor "double click edits the row" "Edit$sep$title_en" Crossbar 1120 6
    drv set-field 301 100001
    keys Return
    expect_box "length out of range" "Length, mm\\n$en_numbers 1–100000." editor
    answer "range answered" 1
    check_editor "fields kept after the range message" "Edit$sep$title_en" Crossbar 100001 6
    keys Escape
    editor_closed "Esc"
    check_driver "Esc changes nothing" "$parts_en" list-cells 113
    check_driver "title after Esc" "$en_sample_title" title
    check_driver "row still selected" 1 selected 113

    keys Return  # Enter in the parts list: Edit
    check_editor "Enter in the list edits the row" "Edit$sep$title_en" Crossbar 1120 6
    drv set-field 302 9
    drv click 2
    editor_closed "Cancel"
    check_driver "Cancel changes nothing" "$parts_en" list-cells 113

    drv command 107
    check_editor "Edit button" "Edit$sep$title_en" Crossbar 1120 6
    drv set-field 302 9
    drv close-editor
    editor_closed "close box"
    check_driver "close box changes nothing" "$parts_en" list-cells 113
    check_driver "title unchanged" "$en_sample_title" title
    check_status unchanged white

    keys Insert  # Insert in the parts list: Add
    check_editor "Insert adds a row" "Add$sep$title_en" "" 1 1
    keys Escape
    editor_closed "Esc on Add"

    double_click_row 2
    check_editor "double click on the last row" "Edit$sep$title_en" Strip 680 5
    drv set-field 302 7
    keys Return
    editor_closed "Enter applies"
    wait_title "changed title" "$en_changed_title"
    check_driver "row changed" $'Post\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t7' list-cells 113
    check_driver "edited row selected" 2 selected 113
    check_status after-edit amber
    stop_app 7
}

case_stock() {  # Stock and kerf
    case=stock
    start_app C.UTF-8 || { kill_app; return; }
    english
    drv command 111
    check_editor "Stock opens the editor" "Stock" 6000 3
    drv set-field 301 ""
    drv click 1
    expect_box "empty kerf" "Saw kerf, mm\\n$en_numbers 0–50." editor
    answer "kerf answered" 1
    check_editor "fields kept after the kerf message" "Stock" 6000 ""
    drv set-field 300 0
    drv set-field 301 3
    drv click 1
    expect_box "stock out of range" "Stock length, mm\\n$en_numbers 1–100000." editor
    answer "stock answered" 1
    drv set-field 300 2000
    drv click 1
    expect_box "stock shorter than a part" "$en_piece" editor
    answer "part answered" 1
    check_editor "fields kept after the engine's refusal" "Stock" 2000 3
    check_driver "title unchanged while refused" "$en_sample_title" title
    drv set-field 300 " 5000 "
    drv set-field 301 0
    keys Return
    editor_closed "Apply"
    wait_title "changed title" "$en_changed_title"
    check_driver "selected row kept" 0 selected 113
    check_status after-stock amber
    # The new stock and kerf are what the saved file holds.
    mkdir -p "$files/stock"
    keys ctrl+s
    file_dialog "save after stock" "Save TSV" cut.tsv ok "$(winpath "$files/stock/plan.tsv")"
    printf '5000\t0\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n' >"$out/expected-stock.tsv"
    poll 5 test -f "$files/stock/plan.tsv"
    check_bytes "saved stock and kerf" "$files/stock/plan.tsv" "$out/expected-stock.tsv"
    stop_app
}

# --- cases: open, save and export -------------------------------------------------

case_save_export() {  # Ctrl+S and Ctrl+E through the real dialogs, English
    case=save-export
    local dir=$files/en
    rm -rf "$dir"; mkdir -p "$dir"
    start_app C.UTF-8 || { kill_app; return; }
    english
    printf '%s' "$tsv_en" >"$out/expected-en.tsv"
    csv_en >"$out/expected-en.csv"

    keys ctrl+s
    file_dialog "Ctrl+S" "Save TSV" cut.tsv cancel
    no_dialogs "cancelled save"
    check_driver "title after the cancelled save" "$en_sample_title" title

    keys ctrl+s
    file_dialog "save as .txt" "Save TSV" cut.tsv ok "$(winpath "$dir/plan.txt")"
    expect_box "a .txt name is refused" "$en_write" main
    answer "refusal answered" 1
    check_absent "nothing written for .txt" "$dir/plan.txt"
    check_absent "no .txt.tsv either" "$dir/plan.txt.tsv"
    check_driver "title after the refusal" "$en_sample_title" title

    keys ctrl+s
    file_dialog "save without extension" "Save TSV" cut.tsv ok "$(winpath "$dir/plan")"
    no_dialogs "saved without a question"
    wait_title "title names the file" "$title_en$sep""plan.tsv$suffix"
    check_bytes "saved TSV is the English example" "$dir/plan.tsv" "$out/expected-en.tsv"
    check_absent "no file without extension" "$dir/plan"
    check_no_tmp "no temporary file" "$dir"
    check_status after-save white

    keys ctrl+s
    file_dialog "second save proposes the path" "Save TSV" "$(winpath "$dir/plan.tsv")" cancel

    keys ctrl+e
    file_dialog "Ctrl+E" "Export CSV" cut-report.csv ok "$(winpath "$dir/report.tsv")"
    expect_box "export to .tsv is refused" "$en_write" main
    answer "export refusal answered" 1
    check_absent "nothing exported to .tsv" "$dir/report.tsv"

    keys ctrl+e
    file_dialog "export" "Export CSV" cut-report.csv ok "$(winpath "$dir/report")"
    no_dialogs "exported without a question"
    poll 5 test -f "$dir/report.csv"
    check_bytes "exported CSV" "$dir/report.csv" "$out/expected-en.csv"
    check_driver "title after export" "$title_en$sep""plan.tsv$suffix" title

    # A change, then Export: the change mark stays; the next Save proposes the TSV path.
    drv command 111
    check_editor "stock editor" "Stock" 6000 3
    drv set-field 301 3
    drv click 1
    editor_closed "stock applied"
    wait_title "changed title" "* $title_en$sep""plan.tsv$suffix"
    drv command 104  # the Export button
    file_dialog "export proposes cut-report.csv again" "Export CSV" cut-report.csv ok "$(winpath "$dir/Second.CSV")"
    poll 5 test -f "$dir/Second.CSV"
    check_bytes "CSV in capitals" "$dir/Second.CSV" "$out/expected-en.csv"
    check_driver "change mark kept after export" "* $title_en$sep""plan.tsv$suffix" title
    # The status names the exported file, in amber: the document is still changed.
    check_status after-export amber
    drv command 103  # the Save button
    file_dialog "save proposes the TSV path" "Save TSV" "$(winpath "$dir/plan.tsv")" ok "$(winpath "$dir/PLAN2.TSV")"
    wait_title "capital .TSV accepted" "$title_en$sep""PLAN2.TSV$suffix"
    check_bytes "PLAN2.TSV" "$dir/PLAN2.TSV" "$out/expected-en.tsv"
    check_no_tmp "no temporary files" "$dir"
    stop_app
}

# case_language_files LOCALE LANG: save and export in Russian or Kazakh.
case_language_files() {
    local locale=$1 lang=$2 title save_title export_title
    case=files-$lang
    local dir=$files/$lang
    rm -rf "$dir"; mkdir -p "$dir"
    case $lang in
        ru) title=$title_ru; save_title="Сохранить TSV"; export_title="Экспорт в CSV"
            printf '%s' "$tsv_ru" >"$out/expected-$lang.tsv"; csv_ru >"$out/expected-$lang.csv" ;;
        kk) title=$title_kk; save_title="TSV сақтау"; export_title="CSV шығару"
            printf '%s' "$tsv_kk" >"$out/expected-$lang.tsv"; csv_kk >"$out/expected-$lang.csv" ;;
    esac
    start_app "$locale" || { kill_app; return; }
    keys ctrl+e
    file_dialog "export" "$export_title" cut-report.csv ok "$(winpath "$dir/report.csv")"
    poll 5 test -f "$dir/report.csv"
    check_bytes "exported CSV with $lang captions" "$dir/report.csv" "$out/expected-$lang.csv"
    keys ctrl+s
    file_dialog "save" "$save_title" cut.tsv ok "$(winpath "$dir/plan.tsv")"
    wait_title "title names the file" "$title$sep""plan.tsv$suffix"
    check_bytes "saved TSV" "$dir/plan.tsv" "$out/expected-$lang.tsv"
    if [ "$lang" = ru ]; then
        # The same document exported with the English captions after a switch:
        # the document stays (it is no longer the example).
        drv select-language 2
        wait_title "English keeps the saved document" "$title_en$sep""plan.tsv$suffix"
        check_driver "Russian names kept" $'Стойка\t2450\t4\nПоперечина\t1120\t6\nПланка\t680\t5' list-cells 113
        keys ctrl+e
        file_dialog "export in English" "Export CSV" cut-report.csv ok "$(winpath "$dir/report-en.csv")"
        example_csv Стойка Поперечина Планка "No." Parts "Used, mm" "Offcut, mm" "Stock bars" Pieces \
            "Kerf loss, mm" "Offcuts, mm" >"$out/expected-ru-en.csv"
        poll 5 test -f "$dir/report-en.csv"
        check_bytes "English captions, Russian rows" "$dir/report-en.csv" "$out/expected-ru-en.csv"
    fi
    stop_app
}

case_open() {  # Ctrl+O, cancel, a file; the language switch keeps the loaded document
    case=open
    local dir=$files/open
    rm -rf "$dir"; mkdir -p "$dir"
    printf '%s' "$frame_tsv" >"$dir/frame.tsv"
    start_app C.UTF-8 || { kill_app; return; }
    english
    keys ctrl+o
    file_dialog "Ctrl+O cancelled" "Open TSV" "" cancel
    no_dialogs "nothing open after cancel"
    check_driver "example kept" "$parts_en" list-cells 113
    keys ctrl+o
    file_dialog "Ctrl+O" "Open TSV" "" ok "$(winpath "$dir/frame.tsv")"
    wait_title "title names the file" "$title_en$sep""frame.tsv$suffix"
    check_driver "file's rows" "$parts_frame" list-cells 113
    check_driver "first row selected" 0 selected 113
    check_status loaded white
    keys ctrl+s
    file_dialog "save proposes the opened file" "Save TSV" "$(winpath "$dir/frame.tsv")" cancel

    drv select-language 0
    wait_title "Russian title, same file" "$title_ru$sep""frame.tsv$suffix"
    check_driver "document kept" "$parts_frame" list-cells 113
    check_driver "Russian headers" "$headers_parts_ru" list-headers 113
    check_status "loaded-then-Russian" white
    # A change, then Kazakh: document and change mark kept, status stays amber.
    drv command 108
    box_caption=$title_ru expect_box "delete question in Russian" "Удалить выбранную строку?\\nFrame" main
    answer "delete answered" 6
    wait_title "changed" "* $title_ru$sep""frame.tsv$suffix"
    drv select-language 1
    wait_title "Kazakh title keeps the change mark" "* $title_kk$sep""frame.tsv$suffix"
    check_driver "changed document kept" $'Corner\t900\t2' list-cells 113
    check_driver "Kazakh headers" "$headers_parts_kk" list-headers 113
    check_status "changed-then-Kazakh" amber
    box_caption=$title_kk stop_app 7
}

case_language_example() {  # the example follows the language
    case=language
    start_app ru_RU.UTF-8 || { kill_app; return; }
    drv select-language 2
    wait_title "English example" "$en_sample_title"
    check_driver "English names" "$parts_en" list-cells 113
    check_driver "English result" "$bars_en" list-cells 114
    check_driver "English headers" "$headers_parts_en" list-headers 113
    drv select-language 1
    wait_title "Kazakh example" "$title_kk$sep""Үлгі деректер$suffix"
    check_driver "Kazakh names" "$parts_kk" list-cells 113
    check_driver "Kazakh result headers" "$headers_bars_kk" list-headers 114
    check_status sample white
    keys ctrl+n  # never changed: no question
    wait_title "New without a question" "$title_kk$suffix"
    no_dialogs "no question"
    stop_app
}

# --- cases: the questions -----------------------------------------------------------

# change_example NAME [TITLE]: deletes the first row with the Delete key and
# Yes; the title then is TITLE (the changed example's by default).
change_example() {
    click_row 0
    check_driver "$1: focus in the parts list" "SysListView32 113 in main" wait-focus 113 --timeout-ms "$reaction_ms"
    keys Delete
    expect_box "$1: delete question" "$en_confirm\\nPost" main
    answer "$1: delete answered Yes" 6
    wait_title "$1: changed" "${2:-$en_changed_title}"
}

case_questions() {
    case=questions
    local dir=$files/q
    rm -rf "$dir"; mkdir -p "$dir"
    start_app C.UTF-8 || { kill_app; return; }
    english
    # Delete: Enter answers No.
    click_row 0
    check_driver "a click puts the focus in the list" "SysListView32 113 in main" wait-focus 113 --timeout-ms "$reaction_ms"
    keys Delete
    expect_box "delete question" "$en_confirm\\nPost" main
    keys Return
    if drv wait-no-dialogs --timeout-ms "$reaction_ms"; then pass "$case: Enter closes the delete question"
    else fail "$case: Enter closes the delete question" "$reply"; fi
    check_driver "nothing deleted" "$parts_en" list-cells 113
    check_driver "title unchanged" "$en_sample_title" title
    drv command 108
    expect_box "delete button" "$en_confirm\\nPost" main
    answer "No" 7
    check_driver "No deletes nothing" "$parts_en" list-cells 113
    change_example "delete"
    check_driver "row gone, next row selected" $'Crossbar\t1120\t6\nStrip\t680\t5' list-cells 113
    check_driver "selection on the next row" 0 selected 113

    # Unsaved changes: Cancel, then Yes with the save dialog cancelled, then No.
    keys ctrl+n
    expect_box "unsaved question" "$en_unsaved" main
    answer "Cancel" 2
    check_driver "Cancel keeps the document" "$en_changed_title" title
    keys ctrl+n
    expect_box "unsaved question again" "$en_unsaved" main
    answer "Yes" 6
    file_dialog "Yes opens the save dialog" "Save TSV" cut.tsv cancel
    no_dialogs "save cancelled: nothing else asked"
    check_driver "cancelled save cancels New" $'Crossbar\t1120\t6\nStrip\t680\t5' list-cells 113
    check_driver "still changed" "$en_changed_title" title
    drv command 105  # Example
    expect_box "unsaved question before Example" "$en_unsaved" main
    answer "No" 7
    wait_title "No: the example again" "$en_sample_title"
    check_driver "example rows" "$parts_en" list-cells 113

    # Yes and a save: the file is written, then New runs.
    change_example "second change"
    keys ctrl+n
    expect_box "unsaved question before New" "$en_unsaved" main
    answer "Yes" 6
    file_dialog "Yes then save" "Save TSV" cut.tsv ok "$(winpath "$dir/before-new.tsv")"
    wait_title "saved, then New" "$title_en$suffix"
    printf '6000\t3\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n' >"$out/expected-before-new.tsv"
    check_bytes "file saved before New" "$dir/before-new.tsv" "$out/expected-before-new.tsv"
    check_driver "empty table" "" list-cells 113
    check_driver "buttons of the empty table" "$empty_enabled" enabled

    # Open with No, then the open dialog cancelled: the change stays.
    drv command 106
    check_editor "Add on the empty table" "Add$sep$title_en" "" 1 1
    type_text "Rail"
    keys Return
    editor_closed "Add"
    wait_title "changed again" "$en_changed_title"
    keys ctrl+o
    expect_box "unsaved question before Open" "$en_unsaved" main
    answer "No" 7
    file_dialog "open dialog" "Open TSV" "" cancel
    check_driver "open cancelled: change kept" "$en_changed_title" title
    check_driver "row kept" $'Rail\t1\t1' list-cells 113

    # The empty table: Enter is Cancel, OK goes on.
    click_row 0
    keys Delete
    expect_box "delete Rail" "$en_confirm\\nRail" main
    answer "Yes" 6
    check_driver "table empty" "" list-cells 113
    check_driver "no row selected" -1 selected 113
    keys ctrl+n
    expect_box "empty table question" "$en_empty_unsaved" main
    keys Return
    if drv wait-no-dialogs --timeout-ms "$reaction_ms"; then pass "$case: Enter closes the empty-table question"
    else fail "$case: Enter closes the empty-table question" "$reply"; fi
    check_driver "Enter is Cancel" "$en_changed_title" title
    keys ctrl+s  # Save is disabled: nothing happens
    keys ctrl+n
    expect_box "empty table question again" "$en_empty_unsaved" main
    check_driver "Ctrl+S on the empty table opened nothing" "box $title_en" dialogs
    answer "OK" 1
    wait_title "OK: new document" "$title_en$suffix"
    stop_app
}

case_close() {  # closing with unsaved changes
    case=close
    start_app C.UTF-8 || { kill_app; return; }
    english
    change_example "change"
    drv close
    expect_box "question on closing" "$en_unsaved" main
    answer "Cancel" 2
    if drv wait-window --timeout-ms 1000 && ! app_gone; then pass "$case: Cancel keeps the window"
    else fail "$case: Cancel keeps the window" "$reply"; fi
    check_driver "still changed" "$en_changed_title" title
    drv close
    expect_box "asked again" "$en_unsaved" main
    answer "Yes, then cancel the save" 6
    file_dialog "save dialog on closing" "Save TSV" cut.tsv cancel
    if drv wait-window --timeout-ms 1000 && ! app_gone; then pass "$case: cancelled save keeps the window"
    else fail "$case: cancelled save keeps the window" "$reply"; fi
    stop_app 7  # No: closes, exit code 0
}

# --- cases: saves that cannot be written ------------------------------------------

case_write_failure() {
    case=write-failure
    local a=$files/fail-a b=$files/fail-b
    rm -rf "$a" "$b" "$b-away"; mkdir -p "$a" "$b"
    printf '%s' "$tsv_en" >"$out/expected-en.tsv"
    start_app C.UTF-8 || { kill_app; return; }
    english
    # A folder stands at the target path: the dialog asks about replacing the
    # file that was there; while it asks, the file gives way to a folder.
    keys ctrl+s
    file_dialog "first save" "Save TSV" cut.tsv ok "$(winpath "$a/plan.tsv")"
    wait_title "saved" "$title_en$sep""plan.tsv$suffix"
    change_example "change" "* $title_en$sep""plan.tsv$suffix"
    keys ctrl+s
    file_dialog "save again" "Save TSV" "$(winpath "$a/plan.tsv")" ok "$(winpath "$a/plan.tsv")"
    if drv message-box --timeout-ms "$reaction_ms"; then pass "$case: replace question"
    else fail "$case: replace question" "$reply"; fi
    rm -f "$a/plan.tsv"; mkdir "$a/plan.tsv"
    check_driver "replace answered Yes: the failure follows" "remaining 1" answer-box 6 --timeout-ms "$reaction_ms"
    expect_box "folder at the target" "$en_write" main
    answer "write failure answered" 1
    if [ -d "$a/plan.tsv" ]; then pass "$case: the folder stays"; else fail "$case: the folder stays" "gone"; fi
    check_no_tmp "no temporary file beside the folder" "$a" "$a/plan.tsv"
    check_driver "still changed" "* $title_en$sep""plan.tsv$suffix" title
    check_status after-failure amber

    # A missing folder: the old file stays as it was.
    keys ctrl+s
    file_dialog "save elsewhere" "Save TSV" "$(winpath "$a/plan.tsv")" ok "$(winpath "$b/plan.tsv")"
    wait_title "saved in b" "$title_en$sep""plan.tsv$suffix"
    cp "$b/plan.tsv" "$out/expected-old.tsv"
    drv command 111
    check_editor "stock editor" "Stock" 6000 3
    drv set-field 301 5
    drv click 1
    editor_closed "kerf changed"
    keys ctrl+s
    file_dialog "save over b" "Save TSV" "$(winpath "$b/plan.tsv")" ok "$(winpath "$b/plan.tsv")"
    if drv message-box --timeout-ms "$reaction_ms"; then pass "$case: replace question in b"
    else fail "$case: replace question in b" "$reply"; fi
    mv "$b" "$b-away"
    check_driver "replace answered Yes: the failure follows" "remaining 1" answer-box 6 --timeout-ms "$reaction_ms"
    expect_box "missing folder" "$en_write" main
    answer "write failure answered" 1
    check_bytes "old file untouched" "$b-away/plan.tsv" "$out/expected-old.tsv"
    check_no_tmp "no temporary file" "$b-away" "$files"
    check_absent "no folder made" "$b"
    check_driver "still changed" "* $title_en$sep""plan.tsv$suffix" title
    stop_app 7
}

# --- main -----------------------------------------------------------------------

main() {
    local start=$SECONDS
    mkdir -p "$out"
    rm -rf "$out"/*.png "$out"/*.checks "$out"/*.log "$out"/expected-* "$files"
    mkdir -p "$files"
    harness_start xdotool cmp || return
    # Without a window manager, Wine waits up to 2 s for one whenever a
    # managed window (a dialog, a message box) is hidden; unmanaged windows
    # close at once. Keys and focus work the same.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >>"$out/wine.log" 2>&1
    timed set_dpi 96
    local each
    for each in ${COMMAND_CASES:-add edit stock save_export language_files_ru language_files_kk open \
        language_example questions close write_failure}; do
        case $each in
            language_files_ru) timed case_language_files ru_RU.UTF-8 ru ;;
            language_files_kk) timed case_language_files kk_KZ.UTF-8 kk ;;
            *) timed "case_$each" ;;
        esac
    done
    echo "Command tests took $((SECONDS - start)) s; files in $files"
}

main
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
