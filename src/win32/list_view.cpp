/*
 * Wraps list-view messages in typed calls that keep no state of their own: each query asks the
 * control again. Filling a list relies on order: columns first, then insertItem for a row, then
 * setItemText for its other cells. Results of the messages that change the list are not reported
 * to the caller.
 */
#include "list_view.hpp"

namespace kelmocut::shell::list_view {

namespace {

wchar_t* editable(const std::u16string& text) {
    // The list view copies the text; LVITEMW and LVCOLUMNW only lack const.
    return const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(text.c_str()));
}

}  // namespace

std::optional<std::size_t> selectedItem(HWND list) {
    // Starting at -1 searches from the first item, so with several selected the lowest index is
    // returned.
    const LRESULT item = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (item < 0) return std::nullopt;
    return static_cast<std::size_t>(item);
}

int selectedIndex(HWND list) {
    const std::optional<std::size_t> item = selectedItem(list);
    return item ? static_cast<int>(*item) : -1;
}

bool isSelected(HWND list, std::size_t item) {
    return (SendMessageW(list, LVM_GETITEMSTATE, item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

bool hasFocusState(HWND list, std::size_t item) {
    return (SendMessageW(list, LVM_GETITEMSTATE, item, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
}

void selectItem(HWND list, std::size_t item) {
    LVITEMW state{};
    // Only the bits in stateMask are changed; the item's other state bits keep their values.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_ENSUREVISIBLE, item, FALSE);
}

int focusedIndex(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

void focusItem(HWND list, std::size_t item) {
    LVITEMW state{};
    // Leaving LVIS_SELECTED out of the mask is what keeps the selection untouched.
    state.stateMask = LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
}

// A mask of 0 in wParam makes the given style replace all extended styles, so a caller must pass
// the full set.
void setExtendedStyle(HWND list, DWORD style) { SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }

void setSmallImages(HWND list, HIMAGELIST images) {
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

HWND header(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

void removeAllColumns(HWND list) {
    // The remaining columns move down after each deletion, so index 0 is the next one until the
    // message fails: three columns take four calls.
    while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0) != FALSE) {}
}

void insertColumn(HWND list, std::size_t column, const std::u16string& text, int width) {
    LVCOLUMNW entry{};
    entry.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    entry.fmt = LVCFMT_LEFT;
    entry.cx = width;
    entry.pszText = editable(text);
    entry.iSubItem = static_cast<int>(column);
    SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&entry));
}

void setColumnWidth(HWND list, std::size_t column, int width) {
    SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
}

void removeAllItems(HWND list) { SendMessageW(list, LVM_DELETEALLITEMS, 0, 0); }

void reserveItems(HWND list, std::size_t count) {
    // This only allocates ahead; the item count stays as it is until rows are inserted.
    SendMessageW(list, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void insertItem(HWND list, std::size_t item, const std::u16string& text) {
    LVITEMW entry{};
    entry.mask = LVIF_TEXT;
    // An index beyond the end is appended at the end, so rows have to be inserted in ascending
    // order for their indices to hold.
    entry.iItem = static_cast<int>(item);
    entry.pszText = editable(text);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry));
}

void setItemText(HWND list, std::size_t item, std::size_t subItem, const std::u16string& text) {
    LVITEMW entry{};
    entry.mask = LVIF_TEXT;
    entry.iItem = static_cast<int>(item);
    entry.iSubItem = static_cast<int>(subItem);
    entry.pszText = editable(text);
    SendMessageW(list, LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&entry));
}

RECT cellBounds(HWND list, std::size_t item, int subItem) {
    RECT cell{};
    // The rectangle carries the request in and the answer out: top names the sub-item and left the
    // kind of bounds. For sub-item 0 the answer spans the whole row.
    cell.top = subItem;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, item, reinterpret_cast<LPARAM>(&cell));
    return cell;
}

}  // namespace kelmocut::shell::list_view
