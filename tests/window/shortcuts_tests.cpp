// The message loop's shortcut table: which key presses become commands,
// and every near miss that must not.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "command_ids.hpp"
#include "shortcuts.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {
namespace {

using namespace win32;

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
                             // Ctrl with the four letters works wherever the focus is. Shift is
                             // not looked at, so Ctrl+Shift+S reaches here as Ctrl+S.
                             ShortcutCase{"CtrlN", wmKeyDown, vkN, true, false, newDocumentCommand},
                             ShortcutCase{"CtrlO", wmKeyDown, vkO, true, false, openCommand},
                             ShortcutCase{"CtrlS", wmKeyDown, vkS, true, false, saveCommand},
                             ShortcutCase{"CtrlE", wmKeyDown, vkE, true, false, exportCsvCommand},
                             ShortcutCase{"CtrlNInPartsList", wmKeyDown, vkN, true, true, newDocumentCommand},
                             ShortcutCase{"CtrlSInPartsList", wmKeyDown, vkS, true, true, saveCommand},
                             // Other letters with Ctrl, and the letters without it, are typing.
                             ShortcutCase{"CtrlA", wmKeyDown, 0x41, true, false, none},
                             ShortcutCase{"CtrlX", wmKeyDown, 0x58, true, true, none},
                             ShortcutCase{"PlainS", wmKeyDown, vkS, false, false, none},
                             ShortcutCase{"PlainNInPartsList", wmKeyDown, vkN, false, true, none},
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

}  // namespace
}  // namespace kelmocut::window
