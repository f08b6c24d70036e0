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

inline constexpr int languageBoxId = languageCommand;
inline constexpr int partsListId = 113;
inline constexpr int resultListId = 114;

// The system menu's item of the fewest-bars plan. The system keeps the low
// four bits of a WM_SYSCOMMAND for itself, so the id has none, and lies
// below the system's own commands (0xF000 and up).
inline constexpr unsigned fewestBarsMenuItem = 0x0100;

}  // namespace kelmocut::window
