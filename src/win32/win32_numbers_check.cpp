// The portable rules speak a few Win32 numbers without including
// <windows.h>. Each copy is checked here against the system's own value, so
// a wrong or changed number stops the Windows build.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include "confirmations.hpp"
#include "dialog_win32_values.hpp"
#include "draw_codes.hpp"
#include "language_switch.hpp"
#include "palette.hpp"
#include "win32_values.hpp"

namespace {

namespace w = kelmocut::window::win32;
namespace d = kelmocut::window::drawcode;
namespace dlg = kelmocut::commands::dialog_win32;
namespace c = kelmocut::commands;

// Messages and keys.
static_assert(w::wmKeyDown == WM_KEYDOWN);
// Alt combinations arrive as this message instead of WM_KEYDOWN, so the two numbers are separate.
static_assert(w::wmSysKeyDown == WM_SYSKEYDOWN);
static_assert(w::wmCommand == WM_COMMAND);
static_assert(w::wmSysCommand == WM_SYSCOMMAND);
static_assert(w::bnClicked == BN_CLICKED);
static_assert(w::cbnSelChange == CBN_SELCHANGE);
// Letter keys have no VK_ names in the headers: their code is the capital letter's character code,
// so B is 0x42 with or without Shift.
static_assert(w::vkB == 'B');
static_assert(w::vkReturn == VK_RETURN);
static_assert(w::vkInsert == VK_INSERT);
static_assert(w::vkDelete == VK_DELETE);
static_assert(w::vkE == 'E');
static_assert(w::vkN == 'N');
static_assert(w::vkO == 'O');
static_assert(w::vkP == 'P');
static_assert(w::vkS == 'S');

// Window and control styles.
static_assert(w::wsChild == WS_CHILD);
// The WS_ styles fill the upper 16 bits of the style and a control class's own styles the lower
// 16, so both can be joined in one value.
static_assert(w::wsVisible == WS_VISIBLE);
static_assert(w::wsTabStop == WS_TABSTOP);
static_assert(w::wsVScroll == WS_VSCROLL);
static_assert(w::wsExClientEdge == WS_EX_CLIENTEDGE);
static_assert(w::cbsDropDownList == CBS_DROPDOWNLIST);
static_assert(w::bsOwnerDraw == BS_OWNERDRAW);
static_assert(w::lvsReport == LVS_REPORT);
static_assert(w::lvsSingleSel == LVS_SINGLESEL);
static_assert(w::lvsShowSelAlways == LVS_SHOWSELALWAYS);
// With this style the program keeps ownership of the image lists; without it the list view
// destroys them along with itself.
static_assert(w::lvsShareImageLists == LVS_SHAREIMAGELISTS);
static_assert(w::lvsNoSortHeader == LVS_NOSORTHEADER);
// Extended list view styles are a set of their own, sent to the control by message, and their bits
// overlap those of the LVS_ styles.
static_assert(w::lvsExFullRowSelect == LVS_EX_FULLROWSELECT);
static_assert(w::lvsExLabelTip == LVS_EX_LABELTIP);
static_assert(w::lvsExDoubleBuffer == LVS_EX_DOUBLEBUFFER);
static_assert(w::ecLeftMargin == EC_LEFTMARGIN);
static_assert(w::ecRightMargin == EC_RIGHTMARGIN);

// Font weights.
static_assert(w::fwNormal == FW_NORMAL);
static_assert(w::fwSemiBold == FW_SEMIBOLD);
static_assert(w::fwBold == FW_BOLD);

// Owner draw and custom draw.
static_assert(d::odsSelected == ODS_SELECTED);
static_assert(d::odsDisabled == ODS_DISABLED);
static_assert(d::odsFocus == ODS_FOCUS);
static_assert(d::cddsPrepaint == CDDS_PREPAINT);
static_assert(d::cddsItem == CDDS_ITEM);
// A stage made of two others: CDDS_ITEM 0x10000 with CDDS_PREPAINT 1 gives 0x10001.
static_assert(d::cddsItemPrepaint == CDDS_ITEMPREPAINT);
static_assert(d::cddsSubitem == CDDS_SUBITEM);
static_assert(d::cddsPostpaint == CDDS_POSTPAINT);
static_assert(d::cddsItemPostpaint == CDDS_ITEMPOSTPAINT);
static_assert(d::cdrfNotifyPostPaint == CDRF_NOTIFYPOSTPAINT);
static_assert(d::cdrfDoDefault == CDRF_DODEFAULT);
static_assert(d::cdrfSkipDefault == CDRF_SKIPDEFAULT);
static_assert(d::cdrfNotifyItemDraw == CDRF_NOTIFYITEMDRAW);
// The system gives this the same value as CDRF_NOTIFYITEMDRAW, 0x20; the draw stage being answered
// tells them apart.
static_assert(d::cdrfNotifySubitemDraw == CDRF_NOTIFYSUBITEMDRAW);

// The row editor and the file dialogs.
static_assert(dlg::wsPopup == WS_POPUP);
static_assert(dlg::wsCaption == WS_CAPTION);
static_assert(dlg::wsSysMenu == WS_SYSMENU);
static_assert(dlg::dsModalFrame == DS_MODALFRAME);
static_assert(dlg::dsCenter == DS_CENTER);
// Without this style a static control takes an ampersand as the mark of a shortcut letter and does
// not show it.
static_assert(dlg::ssNoPrefix == SS_NOPREFIX);
static_assert(dlg::ssCenterImage == SS_CENTERIMAGE);
static_assert(dlg::esAutoHScroll == ES_AUTOHSCROLL);
static_assert(dlg::bsPushButton == BS_PUSHBUTTON);
static_assert(dlg::bsDefPushButton == BS_DEFPUSHBUTTON);
// The dialog manager sends these two ids itself, for Enter without a default button and for Esc.
static_assert(dlg::idOk == IDOK);
static_assert(dlg::idCancel == IDCANCEL);
static_assert(dlg::ofnOverwritePrompt == OFN_OVERWRITEPROMPT);
static_assert(dlg::ofnHideReadOnly == OFN_HIDEREADONLY);
static_assert(dlg::ofnNoChangeDir == OFN_NOCHANGEDIR);
static_assert(dlg::ofnPathMustExist == OFN_PATHMUSTEXIST);
static_assert(dlg::ofnFileMustExist == OFN_FILEMUSTEXIST);
static_assert(dlg::ofnExplorer == OFN_EXPLORER);
static_assert(dlg::ofnDontAddToRecent == OFN_DONTADDTORECENT);

// The language box and the questions.
static_assert(c::cbnSelChange == CBN_SELCHANGE);
// The enumerators carry the button ids a message box returns: 1, 2, 6 and 7 in this order.
static_assert(static_cast<int>(c::Answer::ok) == IDOK);
static_assert(static_cast<int>(c::Answer::cancel) == IDCANCEL);
static_assert(static_cast<int>(c::Answer::yes) == IDYES);
static_assert(static_cast<int>(c::Answer::no) == IDNO);
// Whole combinations are compared, so a changed button set, icon or default button fails too. Here
// 0x3, 0x20 and 0 give 0x23.
static_assert(c::unsavedChangesStyle == (MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1));
// The second button, Cancel, is the default, so Enter alone does not confirm: 0x1, 0x20 and 0x100
// give 0x121.
static_assert(c::unsavedEmptyTableStyle == (MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2));
// No is the default here: 0x4, 0x20 and 0x100 give 0x124.
static_assert(c::deleteRowStyle == (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));

// Colours: a COLORREF is 0x00BBGGRR.
static_assert(kelmocut::window::colorRef({0x12, 0x34, 0x56}) == RGB(0x12, 0x34, 0x56));

}  // namespace
