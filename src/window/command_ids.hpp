// Command ids (the WM_COMMAND identifiers of the buttons, the shortcuts and
// the language box) and the ids of the two list views. The buttons' child
// ids are their command ids.
#pragma once

namespace kelmocut::window {

inline constexpr int newDocumentCommand = 101;
inline constexpr int openCommand = 102;
inline constexpr int saveCommand = 103;
inline constexpr int exportCsvCommand = 104;
inline constexpr int exampleCommand = 105;
inline constexpr int addRowCommand = 106;
inline constexpr int editRowCommand = 107;
inline constexpr int deleteRowCommand = 108;
inline constexpr int stockAndKerfCommand = 111;
inline constexpr int languageCommand = 112;  // also the language box's id
// Switches the plan shown between first fit and the fewest bars: Ctrl+B,
// the system menu's item and a click on the cut list's note. No button.
inline constexpr int fewestBarsCommand = 115;
// Prints the plan shown: Ctrl+P and the system menu's item. No button.
inline constexpr int printCommand = 116;

inline constexpr int languageBoxId = languageCommand;
inline constexpr int partsListId = 113;
inline constexpr int resultListId = 114;

// The window's items of the system menu: the fewest-bars plan and Print.
// The system keeps the low four bits of a WM_SYSCOMMAND for itself, so the
// ids have none, and lie below the system's own commands (0xF000 and up).
inline constexpr unsigned fewestBarsMenuItem = 0x0100;
inline constexpr unsigned printMenuItem = 0x0110;

}  // namespace kelmocut::window
