// The list-view messages the shell sends, one named call each, so that the
// casts of SendMessageW stand in one place.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kelmocut::shell::list_view {

// The selected item; none when nothing is selected.
std::optional<std::size_t> selectedItem(HWND list);

// The selected item as the rules take it: negative for none.
int selectedIndex(HWND list);

bool isSelected(HWND list, std::size_t item);

// Whether the item holds the focus state (LVIS_FOCUSED): the row the
// keyboard moves from.
bool hasFocusState(HWND list, std::size_t item);

// Selects and focuses an item and scrolls it into view.
void selectItem(HWND list, std::size_t item);

// The item with the focus state; negative for none.
int focusedIndex(HWND list);

// Gives an item the focus state alone; the selection stays as it is.
void focusItem(HWND list, std::size_t item);

void setExtendedStyle(HWND list, DWORD style);
void setSmallImages(HWND list, HIMAGELIST images);
HWND header(HWND list);

void removeAllColumns(HWND list);
void insertColumn(HWND list, std::size_t column, const std::u16string& text, int width);
void setColumnWidth(HWND list, std::size_t column, int width);

void removeAllItems(HWND list);
// Makes room for this many items before they are inserted.
void reserveItems(HWND list, std::size_t count);
// Item text at (item, subItem): sub-item 0 inserts the item, the others set
// its cells.
void insertItem(HWND list, std::size_t item, const std::u16string& text);
void setItemText(HWND list, std::size_t item, std::size_t subItem, const std::u16string& text);

// The LVIR_BOUNDS rectangle of a cell.
RECT cellBounds(HWND list, std::size_t item, int subItem);

}  // namespace kelmocut::shell::list_view
