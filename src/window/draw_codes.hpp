// The Win32 numbers of owner draw and custom draw that the painting rules
// decide on, with the values of <winuser.h> and <commctrl.h>. The rules never
// include <windows.h>; the lower camel case names cannot collide with its
// macros in the shell, which may include both.
#pragma once

#include <cstdint>

namespace kelmocut::window::drawcode {

// DRAWITEMSTRUCT::itemState bits.
inline constexpr std::uint32_t odsSelected = 0x0001;
inline constexpr std::uint32_t odsDisabled = 0x0004;
inline constexpr std::uint32_t odsFocus = 0x0010;

// NMCUSTOMDRAW::dwDrawStage values.
inline constexpr std::uint32_t cddsPrepaint = 0x00001;
inline constexpr std::uint32_t cddsPostpaint = 0x00002;
inline constexpr std::uint32_t cddsItem = 0x10000;
inline constexpr std::uint32_t cddsItemPrepaint = cddsItem | cddsPrepaint;
inline constexpr std::uint32_t cddsItemPostpaint = cddsItem | cddsPostpaint;
inline constexpr std::uint32_t cddsSubitem = 0x20000;

// NM_CUSTOMDRAW results. Item draw and sub-item draw share one value: the
// stage that asks decides which of the two it means.
inline constexpr std::uint32_t cdrfDoDefault = 0x00;
inline constexpr std::uint32_t cdrfSkipDefault = 0x04;
inline constexpr std::uint32_t cdrfNotifyPostPaint = 0x10;
inline constexpr std::uint32_t cdrfNotifyItemDraw = 0x20;
inline constexpr std::uint32_t cdrfNotifySubitemDraw = 0x20;

}  // namespace kelmocut::window::drawcode
