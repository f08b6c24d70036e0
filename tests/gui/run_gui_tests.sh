#!/usr/bin/env bash
# GUI tests: runs the real KelmoCut.exe under Wine on a virtual display and
# checks it from outside through gui_driver.exe (title, geometry, list cells,
# enabled buttons, message boxes) and through screenshots (painted colours).
#
#   tests/gui/run_gui_tests.sh [KelmoCut.exe [gui_driver.exe]]
#
# Defaults: build/windows/KelmoCut.exe and build/windows/gui_driver.exe. The
# Wine prefix is build/gui-wine (GUI_WINEPREFIX overrides it); screenshots go
# to build/gui/*.png. Prints "PASS name" or "FAIL name: reason" per check and
# "N passed, M failed" at the end; the exit code is non-zero on any failure.
# Every wait is a poll with a deadline; everything started here is ended here.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
app=$(absolute "${1:-$root/build/windows/KelmoCut.exe}")
driver=$(absolute "${2:-$root/build/windows/gui_driver.exe}")
out=$root/build/gui
export WINEPREFIX=${GUI_WINEPREFIX:-$root/build/gui-wine}
# shellcheck source=tests/gui/harness_common.sh
source "$here/harness_common.sh"

# --- what the program shows -----------------------------------------------------

invalid_ru="Проверьте формат и значения в файле TSV."

example_used=(5586 5586 5612 3169)
example_stock=6000
# The example without its first row.
bars_deleted=$'1\tПоперечина × 5\t5 612\t388\t\n2\tПоперечина × 1 + Планка × 5\t4 535\t1 465\t'
deleted_used=(5612 4535)

# A file that opens, and its plan (stock 5000, kerf 4).
frame_tsv=$'5000\t4\nРама\t1500\t3\nУгол\t900\t2\n'
parts_frame=$'Рама\t1500\t3\nУгол\t900\t2'
bars_frame=$'1\tРама × 3\t4 508\t492\t\n2\tУгол × 2\t1 804\t3 196\t'
frame_used=(4508 1804)
frame_stock=5000
# A file that the program reads but the engine refuses: a part longer than the stock.
refused_tsv=$'6000\t3\nБалка\t7000\t1\n'

# Row colours looked at in a screenshot: "list item sub-item colour". Row 0 of
# the parts list is selected and drawn in the selection colour.
rows_three_four=("113 1 2 zebra" "113 2 2 white" "114 0 3 white" "114 1 3 zebra")
rows_two_two=("113 1 2 zebra" "114 0 3 white" "114 1 3 zebra")

# --- checks ---------------------------------------------------------------------

# check_placement SCREEN_DPI: outer size and position by the placement rule.
check_placement() {
    local dpi width height
    dpi=$(ui_dpi_for "$1")
    width=$(min "$(muldiv 1120 "$dpi" 96)" "$screen_width")
    height=$(min "$(muldiv 816 "$dpi" 96)" "$screen_height")
    if drv window-rect; then
        read -r -a rect <<<"$reply"
        check_eq "$case: window size (uiDpi $dpi)" "$width $height" "${rect[2]} ${rect[3]}"
        check_eq "$case: window position" "$(((screen_width - width) / 2)) $(((screen_height - height) / 2))" \
            "${rect[0]} ${rect[1]}"
    else
        fail "$case: window rectangle" "$reply"
    fi
}

# The painted boxes, in logical pixels: "name x y colour", picked well inside
# each box and away from its text.
paint_table() {
    local n a0 a1
    cat <<EOF
header-band-left        6                      6        deep_green
header-band-middle      $((W / 2))             4        deep_green
header-band-right       $((W - 6))             80       deep_green
button-band-left        8                      91       white
button-band-gap         $(((543 + W - 192) / 2)) 113    white
button-band-right       $((W - 6))             137      white
rule-left               8                      141      rule
rule-right              $((W - 8))             141      rule
page-under-rule         8                      148      page
page-left-of-cards      10                     190      page
status-band-left        6                      $((H - 17)) deep_green
status-band-bottom      $((W / 2))             $((H - 2))  deep_green
status-band-right       $((W - 6))             $((H - 17)) deep_green
EOF
    for n in 0 1 2 3; do
        a0=$((n * (W - 32) / 4))
        a1=$(((n + 1) * (W - 32) / 4))
        echo "card-$((n + 1))-strip  $((a0 + 22))  191  $([ "$n" -eq 0 ] && echo accent_green || echo soft_strip)"
        echo "card-$((n + 1))-top    $((a1 + 6))   157  mint_card"
        echo "card-$((n + 1))-bottom $((a1 + 6))   224  mint_card"
        echo "card-$((n + 1))-after  $((a1 + 16))  191  page"
    done
}

# The title, the card values and labels and the status text are painted by
# the window itself: no child control lies under them.
check_painted() {
    local points=() names=() n a0 i
    points+=("$(sx 120)" "$(sy 28)"); names+=(header-title)
    for n in 0 1 2 3; do
        a0=$((n * (W - 32) / 4))
        points+=("$(sx $((a0 + 45)))" "$(sy 171)"); names+=("card-$((n + 1))-label")
        points+=("$(sx $((a0 + 45)))" "$(sy 200)"); names+=("card-$((n + 1))-value")
    done
    points+=("$(sx 40)" "$(sy $((H - 17)))"); names+=(status-text)
    if ! drv window-at "${points[@]}"; then
        fail "$case: painted areas" "$reply"
        return
    fi
    mapfile -t found <<<"$reply"
    for i in "${!names[@]}"; do
        check_eq "$case: ${names[$i]} is painted" "KelmoCut 0" "${found[$i]:-}"
    done
}

# Writes the screenshot's checks for the painted boxes, the zebra rows, the
# utilisation bars and the status text colour, then runs them.
# check_screen SHOT STATUS_COLOUR STOCK USED...
check_screen() {
    local shot=$out/$1.png checks=$out/$1.checks status=$2 stock=$3 spec name x y c i bar_cells=()
    shift 3
    local used=("$@")
    check_painted
    : >"$checks"
    while read -r name x y c; do
        echo "$case:paint:$name px $(sx "$x") $(sy "$y") ${colour[$c]}" >>"$checks"
    done < <(paint_table)

    # Rows alternate white and zebra (row_checks: "list item sub-item colour").
    # A point near the right end of a short number column is free of text.
    local list row_list item sub want l t r b lists=(113 114) cells
    declare -A asked=()
    for spec in "${row_checks[@]}"; do
        read -r list item sub want <<<"$spec"
        asked[$list]+=" $item $sub"
    done
    for i in "${!used[@]}"; do asked[114]+=" $i 4"; done
    for list in "${lists[@]}"; do
        [ -n "${asked[$list]:-}" ] || continue
        # shellcheck disable=SC2086  # item and sub-item pairs
        if drv cell-rect "$list" ${asked[$list]}; then
            mapfile -t cells <<<"$reply"
            # The last line is the list's client area: a cell wider than it
            # is looked at inside the visible part.
            read -r _ _ list_right _ <<<"${cells[-1]}"
            local k=0
            for spec in "${row_checks[@]}"; do
                read -r row_list item sub want <<<"$spec"
                [ "$row_list" = "$list" ] || continue
                read -r l t r b <<<"${cells[$k]}"
                k=$((k + 1))
                r=$(min "$r" "$list_right")
                echo "$case:row:$list-$item-$want px $((r - 5)) $(((t + b) / 2)) ${colour[$want]}" >>"$checks"
            done
            [ "$list" = 114 ] && bar_cells=("${cells[@]:$k:${#used[@]}}")
        else
            fail "$case: cells of list $list" "$reply"
            [ "$list" = 114 ] && bar_cells=()
        fi
    done

    # Utilisation: the track is the cell less 7 logical pixels left and right
    # and 8 top and bottom; its green part is MulDiv(used, track width, stock).
    local bg tl tr tt tb w
    for i in "${!bar_cells[@]}"; do
        read -r l t r b <<<"${bar_cells[$i]}"
        bg=$([ $((i % 2)) -eq 0 ] && echo white || echo zebra)
        tl=$((l + $(dev 7)))
        tr=$((r - $(dev 7)))
        tt=$((t + $(dev 8)))
        tb=$((b - $(dev 8)))
        y=$(((tt + tb) / 2))
        if [ "$tl" -ge "$tr" ] || [ "$tt" -ge "$tb" ]; then
            echo "$case:bar:$((i + 1))-too-small-for-a-track px $(((l + r) / 2)) $y ${colour[$bg]}" >>"$checks"
            continue
        fi
        w=$(max 1 "$(muldiv "${used[$i]}" $((tr - tl)) "$stock")")
        echo "$case:bar:$((i + 1))-green-length-$w run $tl $y ${colour[accent_green]} $w" >>"$checks"
        [ "$w" -lt $((tr - tl)) ] && echo "$case:bar:$((i + 1))-track px $((tl + w)) $y ${colour[track]}" >>"$checks"
        echo "$case:bar:$((i + 1))-track-top px $((tl + 1)) $((tt - 1)) ${colour[$bg]}" >>"$checks"
        echo "$case:bar:$((i + 1))-margin px $((tl - 1)) $y ${colour[$bg]}" >>"$checks"
    done

    # The status text: its ink among white and amber on the deep green band.
    echo "$case:status-text-$status text $(sx 20) $(sy $((H - 34))) $(sx $((W / 2 + 100))) $((oy + client_h))" \
        "${colour[deep_green]} $status white=${colour[white]} amber=${colour[amber]}" >>"$checks"

    # The window may not have reached the screen in full yet: the screenshot
    # is taken again until every check passes or the time is up.
    local line results limit=$(($(date +%s%N) + screen_deadline_s * 1000000000))
    command -v xdotool >/dev/null && xdotool mousemove "$screen_width" "$screen_height" 2>/dev/null
    while :; do
        if import -window root "PNG24:$shot" 2>>"$out/wine.log"; then
            results=$(python3 "$here/png_probe.py" "$shot" "$checks" 2>&1)
        else
            results="FAIL $case: screenshot: import failed"
        fi
        grep -q '^PASS' <<<"$results" && ! grep -qv '^PASS' <<<"$results" && break
        [ "$(date +%s%N)" -ge "$limit" ] && break
        sleep 0.2
    done
    while IFS= read -r line; do
        case $line in
            PASS*) passed=$((passed + 1)) ;;
            *) failed=$((failed + 1)) ;;
        esac
        echo "$line"
    done <<<"$results"
}

# --- cases ----------------------------------------------------------------------

case_example_ru() {  # start with LC_ALL unset: Russian, example, 96 DPI
    case=example-96
    start_app - || { kill_app; return; }
    check_driver "title" "$title_ru$sep""Учебные данные$suffix" title
    check_placement 96
    check_driver "parts headers" "$headers_parts_ru" list-headers 113
    check_driver "parts cells" "$parts_ru" list-cells 113
    check_driver "result headers" "$headers_bars_ru" list-headers 114
    check_driver "result cells" "$bars_ru" list-cells 114
    check_driver "selected row" 0 selected 113
    check_driver "enabled buttons" "$all_enabled" enabled
    row_checks=("${rows_three_four[@]}")
    measure "$(ui_dpi_for 96)" && check_screen example-96 white "$example_stock" "${example_used[@]}"

    # The language box: English.
    if drv select-language 2 && drv wait-window --title-contains "$title_en" --timeout-ms "$reaction_ms"; then
        pass "$case: switch to English"
        check_driver "English title" "$title_en$sep""Example data$suffix" title
        check_driver "English parts headers" "$headers_parts_en" list-headers 113
        check_driver "English parts cells" "$parts_en" list-cells 113
        check_driver "English result headers" "$headers_bars_en" list-headers 114
        check_driver "English result cells" "$bars_en" list-cells 114
    else
        fail "$case: switch to English" "$reply"
    fi
    stop_app
}

case_changed() {  # delete a row: the title gets "* " and the status turns amber
    case=changed-96
    start_app ru_RU.UTF-8 || { kill_app; return; }
    check_driver "title" "$title_ru$sep""Учебные данные$suffix" title
    if ! drv command 108 || ! drv message-box --timeout-ms "$reaction_ms"; then
        fail "$case: delete question" "$reply"
        stop_app
        return
    fi
    check_prefix "$case: delete question" $'count 1\ncaption '"$title_ru"$'\ntext ' "$reply"
    case $reply in *'\nСтойка') pass "$case: delete question names the row" ;;
        *) fail "$case: delete question names the row" "$reply" ;; esac
    check_driver "answer yes" "remaining 0" answer-box 6
    if drv wait-window --title-prefix "* " --timeout-ms "$reaction_ms"; then
        check_driver "changed title" "* $title_ru$suffix" title
        check_driver "parts cells after delete" $'Поперечина\t1120\t6\nПланка\t680\t5' list-cells 113
        check_driver "result cells after delete" "$bars_deleted" list-cells 114
        check_driver "selected row after delete" 0 selected 113
        row_checks=("${rows_two_two[@]}")
        measure "$(ui_dpi_for 96)" && check_screen changed-96 amber "$example_stock" "${deleted_used[@]}"
        stop_app 7  # "No" to saving the changes
    else
        fail "$case: changed title" "$reply"
        stop_app 7
    fi
}

case_kazakh() {  # LC_ALL=kk_KZ.UTF-8: Kazakh; then New gives an empty table
    case=kazakh-96
    start_app kk_KZ.UTF-8 || { kill_app; return; }
    check_driver "title" "$title_kk$sep""Үлгі деректер$suffix" title
    check_driver "parts headers" "$headers_parts_kk" list-headers 113
    check_driver "parts cells" "$parts_kk" list-cells 113
    check_driver "result headers" "$headers_bars_kk" list-headers 114
    check_driver "result cells" "$bars_kk" list-cells 114
    if drv command 101 && drv wait-window --title-prefix "$title_kk$suffix" --timeout-ms "$reaction_ms"; then
        pass "$case: New"
        check_driver "new title" "$title_kk$suffix" title
        check_driver "new parts cells" "" list-cells 113
        check_driver "new result cells" "" list-cells 114
        check_driver "new enabled buttons" "$empty_enabled" enabled
    else
        fail "$case: New" "$reply"
    fi
    stop_app
}

case_file() {  # a TSV file named on the command line
    case=file-96
    printf '%s' "$frame_tsv" >"$out/frame.tsv"
    start_app ru_RU.UTF-8 "$out/frame.tsv" || { kill_app; return; }
    if drv wait-window --title-contains frame.tsv --timeout-ms "$reaction_ms"; then
        pass "$case: file name in the title"
    else
        fail "$case: file name in the title" "$reply"
    fi
    check_driver "title" "$title_ru$sep""frame.tsv$suffix" title
    check_driver "parts cells" "$parts_frame" list-cells 113
    check_driver "result cells" "$bars_frame" list-cells 114
    check_driver "enabled buttons" "$all_enabled" enabled
    row_checks=("${rows_two_two[@]}")
    measure "$(ui_dpi_for 96)" && check_screen file-96 white "$frame_stock" "${frame_used[@]}"
    stop_app
}

case_bad_file() {  # case_bad_file NAME [CONTENT]: one "invalid" warning, the example stays
    case=$1-96
    local path=$out/$1.tsv
    rm -f "$path"
    [ $# -ge 2 ] && printf '%s' "$2" >"$path"
    start_app ru_RU.UTF-8 "$path" || { kill_app; return; }
    if drv message-box --timeout-ms "$reaction_ms"; then
        check_eq "$case: warning" $'count 1\ncaption '"$title_ru"$'\ntext '"$invalid_ru" "$reply"
        check_driver "one warning" "remaining 0" answer-box 1
    else
        fail "$case: warning" "$reply"
    fi
    check_driver "title" "$title_ru$sep""Учебные данные$suffix" title
    check_driver "parts cells" "$parts_ru" list-cells 113
    check_driver "result cells" "$bars_ru" list-cells 114
    stop_app
}

case_dpi_144() {
    case=example-144
    set_dpi 144
    start_app ru_RU.UTF-8 || { kill_app; return; }
    check_driver "title" "$title_ru$sep""Учебные данные$suffix" title
    check_placement 144
    check_driver "result cells" "$bars_ru" list-cells 114
    row_checks=("${rows_three_four[@]}")
    measure "$(ui_dpi_for 144)" && check_screen example-144 white "$example_stock" "${example_used[@]}"
    stop_app
}

# --- main -----------------------------------------------------------------------

main() {
    local start=$SECONDS
    mkdir -p "$out"
    rm -f "$out"/*.png "$out"/*.checks "$out"/*.log
    harness_start || return
    timed set_dpi 96
    timed case_example_ru
    timed case_changed
    timed case_kazakh
    timed case_file
    timed case_bad_file missing
    timed case_bad_file refused "$refused_tsv"
    timed case_dpi_144
    echo "GUI tests took $((SECONDS - start)) s; screenshots in $out"
}

main
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
