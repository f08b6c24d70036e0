// Where the keyboard focus goes: on activation, after a command, and which
// Enter presses a button.
#include <gtest/gtest.h>

#include <optional>

#include "command_ids.hpp"
#include "focus_rules.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {
namespace {

constexpr int buttons[] = {newDocumentCommand, openCommand,    saveCommand,      exampleCommand,     exportCsvCommand,
                           addRowCommand,      editRowCommand, deleteRowCommand, stockAndKerfCommand};

TEST(FocusRules, TheNineButtonsAreTheCommandButtons) {
    for (const int id : buttons) EXPECT_TRUE(isCommandButton(id)) << id;
    for (const int id : {0, 1, 2, 109, 110, languageBoxId, partsListId, resultListId, 300}) {
        EXPECT_FALSE(isCommandButton(id)) << id;
    }
}

TEST(FocusRules, ActivationGivesBackTheRememberedControlOrThePartsList) {
    struct Case {
        int remembered;
        bool canFocus;
        int expected;
    };
    const Case cases[] = {
        {0, false, partsListId},                     // nothing remembered: at start
        {0, true, partsListId},                      // the frame itself
        {resultListId, true, resultListId},          // the cut list
        {languageBoxId, true, languageBoxId},        // the language box
        {deleteRowCommand, true, deleteRowCommand},  // a button that is still enabled
        {deleteRowCommand, false, partsListId},      // one that was disabled meanwhile
        {300, true, partsListId},                    // not a control of the main window
        {2, true, partsListId},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(focusOnActivation(c.remembered, c.canFocus), c.expected) << c.remembered << " " << c.canFocus;
    }
}

TEST(FocusRules, AfterACommandTheFrameAndTheButtonsGiveTheFocusToThePartsList) {
    EXPECT_EQ(focusAfterCommand(0), partsListId);
    for (const int id : buttons) EXPECT_EQ(focusAfterCommand(id), partsListId) << id;
    for (const int id : {partsListId, resultListId, languageBoxId}) EXPECT_EQ(focusAfterCommand(id), id) << id;
}

TEST(FocusRules, OnlyCommandsSettleTheFocusNotAControlsOtherNotifications) {
    constexpr std::uint32_t setFocus = 3, killFocus = 4, dropDown = 7, closeUp = 8;  // CBN_*
    struct Case {
        bool fromControl;
        int id;
        std::uint32_t code;
        bool expected;
    };
    const Case cases[] = {
        {false, newDocumentCommand, 0, true},  // a shortcut or a menu item
        {false, fewestBarsCommand, 0, true},
        {false, saveCommand, 1, true},  // an accelerator's code
        {true, newDocumentCommand, win32::bnClicked, true},
        {true, deleteRowCommand, win32::bnClicked, true},
        {true, languageBoxId, win32::cbnSelChange, true},
        {true, languageBoxId, killFocus, false},  // Tab moved on to New
        {true, languageBoxId, setFocus, false},
        {true, languageBoxId, dropDown, false},
        {true, languageBoxId, closeUp, false},
        {true, newDocumentCommand, 6, false},  // BN_SETFOCUS and the like
        {true, partsListId, 0, false},
        {true, 300, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCommand(c.fromControl, c.id, c.code), c.expected) << c.fromControl << " " << c.id << " " << c.code;
    }
}

TEST(FocusRules, AListThatGetsTheFocusShowsARow) {
    struct Case {
        std::size_t rows;
        int focused;
        int selected;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {0, -1, -1, std::nullopt},  // nothing to show
        {3, -1, -1, 0},             // the cut list, tabbed into
        {3, -1, 2, 2},              // a selected row without the focus state
        {3, 1, 2, std::nullopt},    // the list keeps its own focused row
        {3, 5, -1, 0},              // an index the list no longer has
        {3, -1, 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowToFocus(c.rows, c.focused, c.selected), c.expected)
            << c.rows << " " << c.focused << " " << c.selected;
    }
}

TEST(FocusRules, EnterPressesAFocusedButtonOnly) {
    using namespace win32;
    for (const int id : buttons) {
        EXPECT_EQ(enterOnButton(wmKeyDown, vkReturn, false, id), std::optional<int>(id)) << id;
        EXPECT_EQ(enterOnButton(wmKeyDown, vkReturn, true, id), std::nullopt) << id;  // Ctrl+Enter
        EXPECT_EQ(enterOnButton(wmSysKeyDown, vkReturn, false, id), std::nullopt) << id;
        EXPECT_EQ(enterOnButton(wmKeyDown, vkInsert, false, id), std::nullopt) << id;
    }
    // The parts list's Enter edits through its shortcut; nothing else is a button.
    for (const int id : {0, partsListId, resultListId, languageBoxId}) {
        EXPECT_EQ(enterOnButton(wmKeyDown, vkReturn, false, id), std::nullopt) << id;
    }
}

}  // namespace
}  // namespace kelmocut::window
