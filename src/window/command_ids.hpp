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

inline constexpr int languageBoxId = languageCommand;
inline constexpr int partsListId = 113;
inline constexpr int resultListId = 114;

}  // namespace kelmocut::window
