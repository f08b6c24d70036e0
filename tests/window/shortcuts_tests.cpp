// The message loop's shortcut table: which key presses become commands,
// and every near miss that must not; and the window's item of the system
// menu among the system's own commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "case_names.hpp"
#include "command_ids.hpp"
#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "shortcuts.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {
namespace {

using namespace win32;
using test_support::PrintTo;

// Key messages the loop sees but never maps: WM_KEYUP and WM_CHAR.
constexpr std::uint32_t wmKeyUp = 0x0101;
constexpr std::uint32_t wmChar = 0x0102;

struct ShortcutCase {
    const char* name;
    std::uint32_t message;
    std::uintptr_t key;
    bool ctrl;
    bool inPartsList;
    std::optional<int> command;
};

class ShortcutTable : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTable, MapsKeyToCommand) {
    const ShortcutCase& c = GetParam();
    EXPECT_EQ(mapShortcut(c.message, c.key, c.ctrl, c.inPartsList), c.command);
}

constexpr std::optional<int> none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTable,
                         ::testing::Values(
                             // Ctrl with the five letters works wherever the focus is. Shift is
                             // not looked at, so Ctrl+Shift+S reaches here as Ctrl+S.
                             ShortcutCase{"CtrlN", wmKeyDown, vkN, true, false, newDocumentCommand},
                             ShortcutCase{"CtrlO", wmKeyDown, vkO, true, false, openCommand},
                             ShortcutCase{"CtrlS", wmKeyDown, vkS, true, false, saveCommand},
                             ShortcutCase{"CtrlE", wmKeyDown, vkE, true, false, exportCsvCommand},
                             ShortcutCase{"CtrlNInPartsList", wmKeyDown, vkN, true, true, newDocumentCommand},
                             ShortcutCase{"CtrlSInPartsList", wmKeyDown, vkS, true, true, saveCommand},
                             // Ctrl+B switches the plan shown, from the parts list too.
                             ShortcutCase{"CtrlB", wmKeyDown, vkB, true, false, fewestBarsCommand},
                             ShortcutCase{"CtrlBInPartsList", wmKeyDown, vkB, true, true, fewestBarsCommand},
                             // Ctrl+P prints, wherever the focus is.
                             ShortcutCase{"CtrlP", wmKeyDown, vkP, true, false, printCommand},
                             ShortcutCase{"CtrlPInPartsList", wmKeyDown, vkP, true, true, printCommand},
                             // Other letters with Ctrl, and the letters without it, are typing.
                             ShortcutCase{"CtrlA", wmKeyDown, 0x41, true, false, none},
                             ShortcutCase{"CtrlX", wmKeyDown, 0x58, true, true, none},
                             ShortcutCase{"PlainS", wmKeyDown, vkS, false, false, none},
                             ShortcutCase{"PlainNInPartsList", wmKeyDown, vkN, false, true, none},
                             ShortcutCase{"PlainB", wmKeyDown, vkB, false, false, none},
                             ShortcutCase{"PlainBInPartsList", wmKeyDown, vkB, false, true, none},
                             ShortcutCase{"PlainPInPartsList", wmKeyDown, vkP, false, true, none},
                             // Insert, Delete and Enter act in the parts list only; Enter there
                             // edits instead of being a dialog key.
                             ShortcutCase{"InsertInPartsList", wmKeyDown, vkInsert, false, true, addRowCommand},
                             ShortcutCase{"DeleteInPartsList", wmKeyDown, vkDelete, false, true, deleteRowCommand},
                             ShortcutCase{"EnterInPartsList", wmKeyDown, vkReturn, false, true, editRowCommand},
                             ShortcutCase{"InsertElsewhere", wmKeyDown, vkInsert, false, false, none},
                             ShortcutCase{"DeleteElsewhere", wmKeyDown, vkDelete, false, false, none},
                             ShortcutCase{"EnterElsewhere", wmKeyDown, vkReturn, false, false, none},
                             // With Ctrl only the letters count: Ctrl+Insert does not add a row.
                             ShortcutCase{"CtrlInsertInPartsList", wmKeyDown, vkInsert, true, true, none},
                             ShortcutCase{"CtrlDeleteInPartsList", wmKeyDown, vkDelete, true, true, none},
                             ShortcutCase{"CtrlEnterInPartsList", wmKeyDown, vkReturn, true, true, none},
                             // Only WM_KEYDOWN is mapped: not the Alt variant, not key-up, not
                             // characters (whose wParam may equal a letter's virtual key).
                             ShortcutCase{"SysKeyDownCtrlS", wmSysKeyDown, vkS, true, false, none},
                             ShortcutCase{"SysKeyDownDelete", wmSysKeyDown, vkDelete, false, true, none},
                             ShortcutCase{"SysKeyDownCtrlB", wmSysKeyDown, vkB, true, false, none},
                             ShortcutCase{"SysKeyDownCtrlP", wmSysKeyDown, vkP, true, false, none},
                             ShortcutCase{"KeyUpCtrlP", wmKeyUp, vkP, true, false, none},
                             ShortcutCase{"KeyUpCtrlS", wmKeyUp, vkS, true, false, none},
                             ShortcutCase{"KeyUpEnter", wmKeyUp, vkReturn, false, true, none},
                             ShortcutCase{"CharS", wmChar, vkS, true, false, none},
                             ShortcutCase{"CommandMessage", wmCommand, vkS, true, true, none},
                             // Key codes are compared whole: a wParam with high bits set is not
                             // the letter in its low byte.
                             ShortcutCase{"HighBitsOnS", wmKeyDown, 0x153, true, false, none}),
                         [](const ::testing::TestParamInfo<ShortcutCase>& param) {
                             return std::string(param.param.name);
                         });

// WM_SYSCOMMAND's wParam: the window's item whatever the system keeps in
// the low four bits, nothing for the system's own commands.
struct SystemMenuCase {
    std::string label;
    std::uintptr_t wParam;
    std::optional<int> command;
};

TEST(ShortcutNames, TheButtonsTipsNameTheKeysThatDoTheSame) {
    const struct {
        int command;
        std::u16string caption;
        std::u16string tip;
    } buttons[] = {
        {newDocumentCommand, u"New", u"New (Ctrl+N)"},
        {openCommand, u"TSV ашу", u"TSV ашу (Ctrl+O)"},
        {saveCommand, u"Save TSV", u"Save TSV (Ctrl+S)"},
        {exportCsvCommand, u"Экспорт в CSV", u"Экспорт в CSV (Ctrl+E)"},
        {addRowCommand, u"+  Add", u"+  Add (Insert)"},
        {editRowCommand, u"Edit", u"Edit (Enter)"},
        {deleteRowCommand, u"Delete", u"Delete (Delete)"},
        {exampleCommand, u"Example", u"Example"},  // no shortcut
        {stockAndKerfCommand, u"Stock  6000 / 3 mm", u"Stock  6000 / 3 mm"},
    };
    for (const auto& button : buttons) EXPECT_EQ(buttonTipText(button.command, button.caption), button.tip);
    EXPECT_EQ(shortcutName(fewestBarsCommand), std::optional<std::u16string_view>(fewestBarsShortcutName));
}

TEST(ShortcutNames, EachNameIsTheKeyThatMapsToItsCommand) {
    // A name that told of another key than the one that works would teach
    // the wrong key.
    const struct {
        std::u16string_view name;
        std::uintptr_t key;
        bool ctrl;
    } keys[] = {
        {u"Ctrl+N", vkN, true},       {u"Ctrl+O", vkO, true},       {u"Ctrl+S", vkS, true},
        {u"Ctrl+E", vkE, true},       {u"Ctrl+B", vkB, true},       {u"Ctrl+P", vkP, true},
        {u"Insert", vkInsert, false}, {u"Delete", vkDelete, false}, {u"Enter", vkReturn, false},
    };
    for (const int command : {newDocumentCommand, openCommand, saveCommand, exportCsvCommand, fewestBarsCommand,
                              printCommand, addRowCommand, deleteRowCommand, editRowCommand}) {
        const std::optional<std::u16string_view> name = shortcutName(command);
        ASSERT_TRUE(name) << command;
        bool found = false;
        for (const auto& key : keys) {
            if (key.name != *name) continue;
            found = true;
            EXPECT_EQ(mapShortcut(wmKeyDown, key.key, key.ctrl, true), std::optional<int>(command)) << command;
        }
        EXPECT_TRUE(found) << command;
    }
    EXPECT_EQ(shortcutName(exampleCommand), std::nullopt);
    EXPECT_EQ(shortcutName(stockAndKerfCommand), std::nullopt);
}

TEST(ShortcutNames, ThePrintItemNamesCtrlPAfterATabInEveryLanguage) {
    // The menu shows what follows the tab at its right edge as the item's
    // key; it must be the key that prints.
    for (const UiLanguage language : {russian, kazakh, english}) {
        const test_support::LanguageGuard guard{language};
        const std::u16string text = printMenuText();
        const std::size_t tab = text.find(u'\t');
        ASSERT_NE(tab, std::u16string::npos) << language;
        EXPECT_EQ(text.substr(0, tab), localText("print")) << language;
        EXPECT_EQ(text.substr(tab + 1), shortcutName(printCommand)) << language;
    }
}

class SystemMenuShortcut : public ::testing::TestWithParam<SystemMenuCase> {};

TEST_P(SystemMenuShortcut, MapsTheWindowsItemOnly) {
    const SystemMenuCase& c = GetParam();
    EXPECT_EQ(systemMenuCommand(c.wParam), c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SystemMenuShortcut,
    ::testing::Values(SystemMenuCase{"FewestBarsItem", fewestBarsMenuItem, fewestBarsCommand},
                      SystemMenuCase{"FewestBarsItemLowBit", fewestBarsMenuItem | 0x1u, fewestBarsCommand},
                      SystemMenuCase{"FewestBarsItemAllLowBits", fewestBarsMenuItem | 0xFu, fewestBarsCommand},
                      SystemMenuCase{"PrintItem", printMenuItem, printCommand},
                      SystemMenuCase{"PrintItemAllLowBits", printMenuItem | 0xFu, printCommand},
                      SystemMenuCase{"Close", 0xF060, none}, SystemMenuCase{"MoveByDraggingTheCaption", 0xF012, none},
                      SystemMenuCase{"Minimize", 0xF020, none}, SystemMenuCase{"KeyMenu", 0xF100, none},
                      // Only the whole id is the item: not the command's own id, nor the
                      // item's bits among others.
                      SystemMenuCase{"CommandIdItself", fewestBarsCommand, none},
                      SystemMenuCase{"PrintCommandIdItself", printCommand, none},
                      SystemMenuCase{"ItemIdAfterTheWindowsItems", printMenuItem + 0x10u, none},
                      SystemMenuCase{"ItemIdWithAHighBit", fewestBarsMenuItem | 0x10000u, none},
                      SystemMenuCase{"PrintItemIdWithAHighBit", printMenuItem | 0x10000u, none},
                      SystemMenuCase{"Zero", 0, none}),
    test_support::ByLabel{});

}  // namespace
}  // namespace kelmocut::window
