// A child control as the shell creates it, for the main window and for the
// row editor alike: one CreateWindowExW with these values, then WM_SETFONT
// with the role's font and, for edit fields, the text limit and margins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fonts.hpp"
#include "ui_scale.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

struct ControlSpec {
    std::u16string_view className;  // a window class of the system ("BUTTON", "SysListView32", ...)
    int id = 0;                     // the child identifier
    std::uint32_t style = 0;        // as CreateWindowExW takes it, WS_CHILD and WS_VISIBLE included
    std::uint32_t exStyle = 0;
    FontRole font = FontRole::body;
    // Where the control goes. The main window's children are placed by the
    // layout afterwards and leave it empty.
    LogicalBox box{};
    std::u16string text{};       // the window text at creation
    std::int32_t textLimit = 0;  // EM_LIMITTEXT for edit fields, 0 for none
    bool setsMargins = false;    // edit fields: EM_SETMARGINS with fieldInnerMarginLogical on both sides
    bool operator==(const ControlSpec&) const = default;
};

// The inner margin, left and right, of an edit field with setsMargins.
inline constexpr std::int32_t fieldInnerMarginLogical = 6;
inline constexpr std::uint32_t fieldMarginFlags = win32::ecLeftMargin | win32::ecRightMargin;

}  // namespace kelmocut::window
