// The Win32 numbers of the row editor and the file dialogs, with the values
// <windows.h> and <commdlg.h> give them. The rules never include those
// headers; the names are lower camel case so that they cannot collide with
// their macros in the shell, which may include both.
#pragma once

#include <cstdint>

#include "win32_values.hpp"

namespace kelmocut::commands::dialog_win32 {

// The styles the main window's controls use too.
using window::win32::wsChild;
using window::win32::wsExClientEdge;
using window::win32::wsTabStop;
using window::win32::wsVisible;

// Window and dialog styles.
inline constexpr std::uint32_t wsPopup = 0x80000000;
inline constexpr std::uint32_t wsCaption = 0x00C00000;
inline constexpr std::uint32_t wsSysMenu = 0x00080000;
inline constexpr std::uint32_t dsModalFrame = 0x0080;
inline constexpr std::uint32_t dsCenter = 0x0800;

// Control styles.
inline constexpr std::uint32_t ssNoPrefix = 0x0080;
inline constexpr std::uint32_t ssCenterImage = 0x0200;
inline constexpr std::uint32_t esAutoHScroll = 0x0080;
inline constexpr std::uint32_t bsPushButton = 0x0000;
inline constexpr std::uint32_t bsDefPushButton = 0x0001;

// Dialog results, also the ids of the default and the cancel button.
inline constexpr int idOk = 1;
inline constexpr int idCancel = 2;

// OPENFILENAMEW flags.
inline constexpr std::uint32_t ofnOverwritePrompt = 0x00000002;
inline constexpr std::uint32_t ofnHideReadOnly = 0x00000004;
inline constexpr std::uint32_t ofnNoChangeDir = 0x00000008;
inline constexpr std::uint32_t ofnPathMustExist = 0x00000800;
inline constexpr std::uint32_t ofnFileMustExist = 0x00001000;
inline constexpr std::uint32_t ofnExplorer = 0x00080000;
inline constexpr std::uint32_t ofnDontAddToRecent = 0x02000000;

}  // namespace kelmocut::commands::dialog_win32
