// Where the main window's twelve child controls go, the widths of the list
// columns, and the child controls that window creation builds.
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
#include "control_spec.hpp"
#include "fonts.hpp"
#include "ui_scale.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

// The child styles of the main window's controls.
inline constexpr std::uint32_t childStyle = win32::wsChild | win32::wsVisible;
inline constexpr std::uint32_t languageBoxStyle =
    childStyle | win32::cbsDropDownList | win32::wsVScroll | win32::wsTabStop;
inline constexpr std::uint32_t buttonStyle = childStyle | win32::bsOwnerDraw | win32::wsTabStop;
inline constexpr std::uint32_t listViewStyle = childStyle | win32::lvsReport | win32::lvsSingleSel |
                                               win32::lvsShowSelAlways | win32::lvsShareImageLists |
                                               win32::lvsNoSortHeader | win32::wsTabStop;
inline constexpr std::uint32_t listViewExtendedStyle =
    win32::lvsExFullRowSelect | win32::lvsExLabelTip | win32::lvsExDoubleBuffer;

// The main window's children in creation order, which is also the Tab
// order. Each is created at 0, 0 with size 1 x 1, an empty text and the body
// font; the layout places them afterwards.
inline const std::array<ControlSpec, 12> childControls{{
    {u"ComboBox", languageBoxId, languageBoxStyle},
    {u"BUTTON", newDocumentCommand, buttonStyle},
    {u"BUTTON", openCommand, buttonStyle},
    {u"BUTTON", saveCommand, buttonStyle},
    {u"BUTTON", exampleCommand, buttonStyle},
    {u"BUTTON", exportCsvCommand, buttonStyle},
    {u"BUTTON", stockAndKerfCommand, buttonStyle},
    {u"BUTTON", addRowCommand, buttonStyle},
    {u"BUTTON", editRowCommand, buttonStyle},
    {u"BUTTON", deleteRowCommand, buttonStyle},
    {u"SysListView32", partsListId, listViewStyle, win32::wsExClientEdge},
    {u"SysListView32", resultListId, listViewStyle, win32::wsExClientEdge},
}};

// The language box's items; an item's index is its UiLanguage. The same in
// every language.
inline constexpr std::array<std::u16string_view, 3> languageBoxItems{u"Русский", u"Қазақша", u"English"};

// Every list row is this many logical pixels high (the height of the
// otherwise unused row-height image list).
inline constexpr std::int32_t listRowHeightLogical = 27;
// Width of a freshly inserted column, replaced at once by columnWidths.
inline constexpr std::int32_t initialColumnWidthLogical = 140;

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
};

// The placing rule: the layout of a client area of W x H logical pixels. Below H = 527 the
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
