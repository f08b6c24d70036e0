// Where the main window's twelve child controls go, the widths of the list
// columns, and the child controls and fonts that window creation builds.
// All of it is data and arithmetic; the shell creates, moves and sizes the
// real controls from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "command_ids.hpp"
#include "ui_scale.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

// One child control, as created: id, window class, styles besides WS_CHILD
// and WS_VISIBLE, extended style. Children are created at 0, 0 with size
// 1 x 1 and an empty text; layoutControls places them afterwards.
struct ChildControlSpec {
    int id;
    std::u16string_view className;
    std::uint32_t style;
    std::uint32_t exStyle;
};

inline constexpr std::uint32_t languageBoxStyle = win32::cbsDropDownList | win32::wsVScroll | win32::wsTabStop;
inline constexpr std::uint32_t buttonStyle = win32::bsOwnerDraw | win32::wsTabStop;
inline constexpr std::uint32_t listViewStyle = win32::lvsReport | win32::lvsSingleSel | win32::lvsShowSelAlways |
                                               win32::lvsShareImageLists | win32::lvsNoSortHeader |
                                               win32::wsTabStop;
inline constexpr std::uint32_t listViewExtendedStyle =
    win32::lvsExFullRowSelect | win32::lvsExLabelTip | win32::lvsExDoubleBuffer;

// Creation order, which is also the Tab order.
inline constexpr std::array<ChildControlSpec, 12> childControls{{
    {languageBoxId, u"ComboBox", languageBoxStyle, 0},
    {newDocumentCommand, u"BUTTON", buttonStyle, 0},
    {openCommand, u"BUTTON", buttonStyle, 0},
    {saveCommand, u"BUTTON", buttonStyle, 0},
    {exampleCommand, u"BUTTON", buttonStyle, 0},
    {exportCsvCommand, u"BUTTON", buttonStyle, 0},
    {stockAndKerfCommand, u"BUTTON", buttonStyle, 0},
    {addRowCommand, u"BUTTON", buttonStyle, 0},
    {editRowCommand, u"BUTTON", buttonStyle, 0},
    {deleteRowCommand, u"BUTTON", buttonStyle, 0},
    {partsListId, u"SysListView32", listViewStyle, win32::wsExClientEdge},
    {resultListId, u"SysListView32", listViewStyle, win32::wsExClientEdge},
}};

// The full style argument of CreateWindowExW for a child.
constexpr std::uint32_t creationStyle(const ChildControlSpec& control) {
    return control.style | win32::wsChild | win32::wsVisible;
}

// The language box's items; an item's index is its UiLanguage. The same in
// every language.
inline constexpr std::array<std::u16string_view, 3> languageBoxItems{u"Русский", u"Қазақша", u"English"};

// Every list row is this many logical pixels high (the height of the
// otherwise unused row-height image list).
inline constexpr std::int32_t listRowHeightLogical = 27;
// Width of a freshly inserted column, replaced at once by columnWidths.
inline constexpr std::int32_t initialColumnWidthLogical = 140;

struct FontSpec {
    std::u16string_view face;
    std::int32_t sizeLogical;  // character height in logical pixels
    std::int32_t weight;
};

// Positions in fontSpecs, which is also the order of creation (and of
// deletion at exit).
inline constexpr std::size_t bodyFontIndex = 0;    // every control's text, list rows
inline constexpr std::size_t strongFontIndex = 1;  // button captions, list headers, headings
inline constexpr std::size_t smallFontIndex = 2;   // hints, card labels, status line
inline constexpr std::size_t titleFontIndex = 3;   // the header's title
inline constexpr std::size_t valueFontIndex = 4;   // card values

inline constexpr std::array<FontSpec, 5> fontSpecs{{
    {u"Segoe UI", 15, win32::fwNormal},
    {u"Segoe UI", 15, win32::fwSemiBold},
    {u"Segoe UI", 14, win32::fwNormal},
    {u"Segoe UI", 26, win32::fwBold},
    {u"Segoe UI", 23, win32::fwBold},
}};

// The height argument of CreateFontW: negative, so that it is a
// character height rather than a cell height.
inline std::int32_t fontHeight(const FontSpec& font, std::int32_t dpi) { return -toDevice(font.sizeLogical, dpi); }

struct ControlBox {
    int id;
    LogicalBox box;
};

// The result of one layout: every control's logical box, in creation order,
// and the values that the painting reads back.
struct MainLayout {
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::int32_t resultTop = 0;
    std::array<ControlBox, 12> controls{};

    // The box of a control id; std::out_of_range for an id that is not one
    // of the twelve.
    const LogicalBox& boxOf(int id) const;
};

// The layout of a client area of W x H logical pixels. Below H = 527 the
// parts list keeps its minimum height of 72 while the result list still
// moves up with H, so the two overlap; the minimum tracking size keeps a
// user-sized window above that.
MainLayout layoutControls(std::int32_t clientWidthLogical, std::int32_t clientHeightLogical);

// The same from GetClientRect's right and bottom edges in device pixels.
MainLayout layoutForClientArea(std::int32_t clientRightDevice, std::int32_t clientBottomDevice, std::int32_t dpi);

// A control's box in device pixels, as MoveWindow takes it.
struct DeviceBox {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DeviceBox&) const = default;
};

// Child controls are scaled value by value, unlike painted boxes (which are
// scaled corner by corner, see toDeviceRect): x, y, width and height each go
// through toDevice on their own.
inline DeviceBox toDeviceBox(const LogicalBox& box, std::int32_t dpi) {
    return DeviceBox{toDevice(box.x, dpi), toDevice(box.y, dpi), toDevice(box.width, dpi), toDevice(box.height, dpi)};
}

inline constexpr std::array<std::int32_t, 3> partsColumnWeights{350, 225, 225};
inline constexpr std::array<std::int32_t, 5> resultColumnWeights{55, 370, 128, 134, 144};

// Device widths of a list's columns: the list's client width less 4 logical
// pixels, but never less than the weights' sum in logical pixels, shared in
// proportion to the weights (each share truncated). clientRightDevice is the
// right edge of the list's client rectangle.
std::vector<std::int32_t> columnWidths(std::int32_t clientRightDevice, std::span<const std::int32_t> weights,
                                       std::int32_t dpi);

}  // namespace kelmocut::window
