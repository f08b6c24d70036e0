// The few Win32 numbers that the window rules speak of, with the values
// <windows.h> gives them. The rules never include <windows.h>; the names are
// lower camel case so that they cannot collide with its macros in the shell,
// which may include both.
#pragma once

#include <cstdint>

namespace kelmocut::window::win32 {

// Messages.
inline constexpr std::uint32_t wmKeyDown = 0x0100;
inline constexpr std::uint32_t wmSysKeyDown = 0x0104;
inline constexpr std::uint32_t wmCommand = 0x0111;
inline constexpr std::uint32_t wmSysCommand = 0x0112;

// Notification codes of WM_COMMAND.
inline constexpr std::uint32_t bnClicked = 0;
inline constexpr std::uint32_t cbnSelChange = 1;

// Virtual keys.
inline constexpr std::uint32_t vkReturn = 0x0D;
inline constexpr std::uint32_t vkInsert = 0x2D;
inline constexpr std::uint32_t vkDelete = 0x2E;
inline constexpr std::uint32_t vkB = 0x42;
inline constexpr std::uint32_t vkE = 0x45;
inline constexpr std::uint32_t vkN = 0x4E;
inline constexpr std::uint32_t vkO = 0x4F;
inline constexpr std::uint32_t vkP = 0x50;
inline constexpr std::uint32_t vkS = 0x53;

// Window styles.
inline constexpr std::uint32_t wsChild = 0x40000000;
inline constexpr std::uint32_t wsVisible = 0x10000000;
inline constexpr std::uint32_t wsTabStop = 0x00010000;
inline constexpr std::uint32_t wsVScroll = 0x00200000;
inline constexpr std::uint32_t wsExClientEdge = 0x00000200;

// Control styles.
inline constexpr std::uint32_t cbsDropDownList = 0x0003;
inline constexpr std::uint32_t bsOwnerDraw = 0x000B;
inline constexpr std::uint32_t lvsReport = 0x0001;
inline constexpr std::uint32_t lvsSingleSel = 0x0004;
inline constexpr std::uint32_t lvsShowSelAlways = 0x0008;
inline constexpr std::uint32_t lvsShareImageLists = 0x0040;
inline constexpr std::uint32_t lvsNoSortHeader = 0x8000;

// List view extended styles.
inline constexpr std::uint32_t lvsExFullRowSelect = 0x00000020;
inline constexpr std::uint32_t lvsExLabelTip = 0x00004000;
inline constexpr std::uint32_t lvsExDoubleBuffer = 0x00010000;

// EM_SETMARGINS flags.
inline constexpr std::uint32_t ecLeftMargin = 0x0001;
inline constexpr std::uint32_t ecRightMargin = 0x0002;

// Font weights.
inline constexpr std::int32_t fwNormal = 400;
inline constexpr std::int32_t fwSemiBold = 600;
inline constexpr std::int32_t fwBold = 700;

}  // namespace kelmocut::window::win32
