// The client area's accessible object and the announcements, asked in the
// same process through IAccessible, on a window of the test's own that
// holds two controls and shows a set of texts that the test changes.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "accessible_ids.hpp"
#include "command_ids.hpp"
#include "scoped_handles.hpp"
#include "window_accessible.hpp"

namespace kelmocut::shell {
namespace {

using window::AccessibleRole;
using window::AccessibleText;
using window::ControlBox;
using window::LogicalBox;

// One and a half times the usual 96 pixels per inch, so an odd logical coordinate falls between
// two pixels: the title's top of 9 becomes 13.5. Rounding then has to agree between the object and
// the test, which a scale of 1 or 2 would not show.
constexpr std::int32_t testDpi = 144;  // boxes scale corner by corner

// What the test window shows; the tests change it between questions.
AccessibleView& shown() {
    // One instance for the whole process: the window procedure gets no pointer to the fixture, so
    // this is how it reads what a test has changed. SetUp puts the start view back, or one test's
    // changes would reach the next.
    static AccessibleView view;
    return view;
}
// Returns a copy, so a caller's set of texts stays as it was read even when a test changes shown()
// afterwards.
AccessibleView currentView() { return shown(); }

// The boxes stand clear of each other from top to bottom: title 9 to 47, button 97 to 130, card
// 161 to 220, list 282 to 354, status 366 to 400. The child ids 1 to 5 follow from that, although
// texts and controls are kept in two vectors; moving a box past another changes the ids the tests
// expect.
AccessibleView startView() {
    AccessibleView view;
    view.dpi = testDpi;
    view.texts = {
        AccessibleText{AccessibleRole::staticText, u"Cutting planner", u"", LogicalBox{84, 9, 300, 38}},
        AccessibleText{AccessibleRole::staticText, u"Stock bars", u"4", LogicalBox{34, 161, 240, 59}},
        AccessibleText{AccessibleRole::statusBar, u"Example data", u"", LogicalBox{20, 366, 300, 34}},
    };
    // A button beside the title, a list between the card and the status.
    view.controls = {ControlBox{window::newDocumentCommand, LogicalBox{20, 97, 101, 33}},
                     ControlBox{window::partsListId, LogicalBox{20, 282, 300, 72}}};
    return view;
}

// Child ids in reading order: title 1, button 2, card 3, list 4, status 5.
constexpr LONG titleId = 1, buttonId = 2, cardId = 3, listId = 4, statusId = 5;

// The system asks a window for its accessible object with WM_GETOBJECT, so the call to
// AccessibleObjectFromWindow in SetUp arrives here. The function currentView is handed over, not a
// finished view, so that the texts can be read again later.
LRESULT CALLBACK testProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) return answerGetObject(window, wParam, lParam, currentView);
    return DefWindowProcW(window, message, wParam, lParam);
}

std::u16string text(HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*), IAccessible* object, LONG id) {
    BSTR answer = nullptr;
    const HRESULT result = (object->*ask)(childIdVariant(id), &answer);
    std::u16string got = result == S_OK && answer != nullptr
                             ? std::u16string(reinterpret_cast<const char16_t*>(answer), SysStringLen(answer))
                             : u"<none>";
    // The caller owns the returned BSTR; it is freed only after its characters have been copied.
    if (answer != nullptr) SysFreeString(answer);
    return got;
}

// Gives -1, which is no role constant, when the call fails or the answer is not an integer, so a
// comparison with the expected role fails.
LONG role(IAccessible* object, LONG id) {
    VARIANT answer;
    VariantInit(&answer);
    if (FAILED(object->get_accRole(childIdVariant(id), &answer)) || answer.vt != VT_I4) return -1;
    return answer.lVal;
}

// Finds the window behind an object by asking it for IAccessible, so a test can compare a
// control's object with the control's HWND. Null when there is no object or it does not offer the
// interface.
HWND windowOf(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch == nullptr || FAILED(dispatch->QueryInterface(iidAccessible, reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    // QueryInterface added a reference, which is released here on return. The reference behind the
    // dispatch argument stays the caller's to release.
    const ScopedInterface<IAccessible> held(object);
    HWND window = nullptr;
    WindowFromAccessibleObject(object, &window);
    return window;
}

// The events raised on the test window's client area, as a screen reader's
// hook sees them.
struct Seen {
    DWORD event;
    LONG child;
    // Lets a whole vector of events be compared at once, order included.
    bool operator==(const Seen&) const = default;
};
std::vector<Seen>& seen() {
    // Static because a WinEvent callback is given no context pointer of its own.
    static std::vector<Seen> events;
    return events;
}
HWND& hooked() {
    static HWND window = nullptr;
    return window;
}
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG id, DWORD, DWORD) {
    // The hook listens to all processes and threads, so events from other windows arrive too. The
    // buttons and lists inside the test window have handles of their own and are dropped by the
    // same comparison.
    if (window == hooked() && object == OBJID_CLIENT) seen().push_back(Seen{event, id});
}

class WindowAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(comStarted());
        // Set before the window exists, because the window procedure may be asked for its object
        // as soon as the window is created, and the loop below takes the controls from it.
        shown() = startView();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = testProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KelmoCutAccessibleTest";
        // The class stays registered after the first test, so later calls fail and their result is
        // not checked: CreateWindowExW finds the class by name, with the same procedure.
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"Accessible test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  40, 30, 600, 700, nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        for (const ControlBox& control : shown().controls) {
            const bool list = control.id == window::partsListId;
            // The real controls are placed from the same logical boxes and scale as the view, so
            // hit tests and reading order meet them where the view says they are. The list's 20,
            // 282, 300 x 72 becomes 30, 423, 450 x 108 pixels.
            const window::DeviceBox box = window::toDeviceBox(control.box, testDpi);
            HWND made = CreateWindowExW(0, list ? WC_LISTVIEWW : L"BUTTON", list ? L"" : L"New", WS_CHILD | WS_VISIBLE,
                                        box.x, box.y, box.width, box.height, window_,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                        windowClass.hInstance, nullptr);
            ASSERT_NE(made, nullptr);
        }
        IAccessible* object = nullptr;
        // Asks for the client object the way a screen reader would, through the window's message
        // and not by building the object directly.
        ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_CLIENT), iidAccessible,
                                                            reinterpret_cast<void**>(&object)));
        object_.reset(object);
    }
    void TearDown() override {
        // Let go of before the window is destroyed; only OutlivesItsWindow keeps the object
        // longer, and it sets window_ to null so that the window is not destroyed twice.
        object_.reset();
        if (window_ != nullptr) DestroyWindow(window_);
    }

    // The screen rectangle of a logical box of the client area.
    RECT onScreen(const LogicalBox& box) const {
        const window::DeviceRect device = window::toDeviceRect(box, testDpi);
        RECT rect{device.left, device.top, device.right, device.bottom};
        // A RECT is laid out as two POINTs, so both corners are mapped in one call, hence the
        // count of 2.
        MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    HWND window_ = nullptr;
    ScopedInterface<IAccessible> object_;
};

TEST_F(WindowAccessibleTest, ListsTheTextsAndTheControlsInReadingOrder) {
    IAccessible* object = object_.get();
    LONG count = 0;
    ASSERT_HRESULT_SUCCEEDED(object->get_accChildCount(&count));
    ASSERT_EQ(count, 5);
    // Value-initialised, so each VARIANT starts out as VT_EMPTY.
    std::vector<VARIANT> children(5);
    LONG obtained = 0;
    ASSERT_HRESULT_SUCCEEDED(AccessibleChildren(object, 0, 5, children.data(), &obtained));
    ASSERT_EQ(obtained, 5);
    const struct {
        LONG id;
        int control;  // 0: a text of the object, by its child id
    } expected[] = {
        {titleId, 0}, {0, window::newDocumentCommand}, {cardId, 0}, {0, window::partsListId}, {statusId, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        VARIANT& got = children[i];
        if (expected[i].control == 0) {
            ASSERT_EQ(got.vt, VT_I4);
            EXPECT_EQ(got.lVal, expected[i].id);
        } else {
            // A control is not a numbered child but comes as its own object, which must belong to
            // the real child window.
            ASSERT_EQ(got.vt, VT_DISPATCH);
            EXPECT_EQ(windowOf(got.pdispVal), GetDlgItem(window_, expected[i].control));
        }
        // Releases the reference a control's VARIANT holds.
        VariantClear(&got);
    }
}

TEST_F(WindowAccessibleTest, TextsHaveTheirRoleNameValueAndPlaceOnTheScreen) {
    IAccessible* object = object_.get();
    const struct {
        LONG id;
        std::size_t text;
        LONG role;
        std::u16string name, value;
    } cases[] = {
        {titleId, 0, ROLE_SYSTEM_STATICTEXT, u"Cutting planner", u"<none>"},
        {cardId, 1, ROLE_SYSTEM_STATICTEXT, u"Stock bars", u"4"},
        {statusId, 2, ROLE_SYSTEM_STATUSBAR, u"Example data", u"<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(role(object, c.id), c.role);
        EXPECT_EQ(text(&IAccessible::get_accName, object, c.id), c.name);
        EXPECT_EQ(text(&IAccessible::get_accValue, object, c.id), c.value);
        LONG left = 0, top = 0, width = 0, height = 0;
        ASSERT_HRESULT_SUCCEEDED(object->accLocation(&left, &top, &width, &height, childIdVariant(c.id)));
        const RECT want = onScreen(shown().texts[c.text].box);
        // accLocation answers with a size, the expected rectangle with corners, so left plus width
        // is compared with right. That catches a width rounded on its own instead of from the two
        // corners.
        EXPECT_EQ((std::vector<LONG>{left, top, left + width, top + height}),
                  (std::vector<LONG>{want.left, want.top, want.right, want.bottom}));
        IDispatch* none = nullptr;
        // S_FALSE says that the child has no object of its own: a text is reached only through its
        // parent and its id.
        EXPECT_EQ(object->get_accChild(childIdVariant(c.id), &none), S_FALSE);
    }
    EXPECT_EQ(role(object, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    // Past the last child there is none.
    BSTR name = nullptr;
    // Five children, so 6 is the first id out of range.
    EXPECT_EQ(object->get_accName(childIdVariant(6), &name), E_INVALIDARG);
}

// The object reads the window at every call: a text that changes after the
// object was handed out is read as it is now.
TEST_F(WindowAccessibleTest, AnswersWithTheTextsShownNow) {
    shown().texts[2].name = u"Unsaved changes";
    shown().texts[1].value = u"5";
    EXPECT_EQ(text(&IAccessible::get_accName, object_.get(), statusId), u"Unsaved changes");
    EXPECT_EQ(text(&IAccessible::get_accValue, object_.get(), cardId), u"5");
}

TEST_F(WindowAccessibleTest, ParentHitTestAndNavigationReachTextsAndControls) {
    IAccessible* object = object_.get();
    IDispatch* parent = nullptr;
    ASSERT_HRESULT_SUCCEEDED(object->get_accParent(&parent));
    EXPECT_EQ(windowOf(parent), window_);
    // get_accParent handed over a reference, which windowOf did not release.
    if (parent != nullptr) parent->Release();

    const RECT card = onScreen(shown().texts[1].box);
    VARIANT hit;
    // Hit testing takes screen coordinates, so the card's box is mapped first; its centre keeps
    // clear of edge rounding.
    ASSERT_HRESULT_SUCCEEDED(object->accHitTest((card.left + card.right) / 2, (card.top + card.bottom) / 2, &hit));
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, cardId);
    RECT list{};
    // The list is hit where its window really is, not where the view puts it.
    GetWindowRect(GetDlgItem(window_, window::partsListId), &list);
    ASSERT_HRESULT_SUCCEEDED(object->accHitTest((list.left + list.right) / 2, (list.top + list.bottom) / 2, &hit));
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    EXPECT_EQ(windowOf(hit.pdispVal), GetDlgItem(window_, window::partsListId));
    VariantClear(&hit);

    // The ids run in reading order, so from the card, 3, the next is the list, 4, and from the
    // status, 5, the one before is the list again. A step that lands on a control gives its
    // object, one that lands on a text gives its id.
    const struct {
        LONG from;
        LONG direction;
        LONG to;  // 0: the list's own object
    } steps[] = {{CHILDID_SELF, NAVDIR_FIRSTCHILD, titleId},
                 {CHILDID_SELF, NAVDIR_LASTCHILD, statusId},
                 {cardId, NAVDIR_NEXT, 0},
                 {statusId, NAVDIR_PREVIOUS, 0},
                 {buttonId, NAVDIR_NEXT, cardId}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from);
        VARIANT end;
        ASSERT_EQ(object->accNavigate(step.direction, childIdVariant(step.from), &end), S_OK);
        if (step.to == 0) {
            ASSERT_EQ(end.vt, VT_DISPATCH);
            EXPECT_EQ(windowOf(end.pdispVal), GetDlgItem(window_, window::partsListId));
        } else {
            ASSERT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, step.to);
        }
        VariantClear(&end);
    }
    VARIANT end;
    // Nothing follows the last child: S_FALSE, an answer without a result and not an error.
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, childIdVariant(statusId), &end), S_FALSE);
}

// A screen reader may keep the object after the window has gone; it is
// then told so, and nothing of the window is read.
TEST_F(WindowAccessibleTest, OutlivesItsWindow) {
    DestroyWindow(window_);
    // Keeps TearDown from destroying the window a second time.
    window_ = nullptr;
    BSTR name = nullptr;
    EXPECT_EQ(object_.get()->get_accName(childIdVariant(titleId), &name), RPC_E_DISCONNECTED);
    LONG count = -1;
    EXPECT_EQ(object_.get()->get_accChildCount(&count), RPC_E_DISCONNECTED);
}

// Waits, with a deadline, until the hook has seen this many events.
bool pumpUntilSeen(std::size_t count) {
    // Ten seconds at most, so a missing event fails the test and does not hang it.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (seen().size() < count && GetTickCount64() < deadline) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        // Out-of-context events reach the hook only while the thread that set it handles messages.
        // Each wait ends after 50 ms at the latest, so the deadline is looked at again.
        if (seen().size() < count) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return seen().size() >= count;
}

TEST_F(WindowAccessibleTest, AnnouncesChangedNamesAndValuesOnly) {
    // Set before the hook, as onEvent drops events of any other window.
    hooked() = window_;
    seen().clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, onEvent, 0, 0,
                                         WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    AccessibleAnnouncer announcer;
    // The first update records what is shown; an unchanged one says nothing.
    announcer.update(window_, shown(), {});
    announcer.update(window_, shown(), {});
    shown().texts[2].name = u"Unsaved changes";
    announcer.update(window_, shown(), {});
    shown().texts[1].value = u"5";
    announcer.update(window_, shown(), {});
    const bool all = pumpUntilSeen(2);
    // Removed before the assertions, which may leave the test early and would leave the hook in
    // place.
    UnhookWinEvent(hook);
    ASSERT_TRUE(all) << seen().size();
    // The whole list is compared, so an event from the first or the unchanged update would show up
    // as an extra entry, and the two changes must come in the order they were made.
    const std::vector<Seen> expected = {{EVENT_OBJECT_NAMECHANGE, statusId}, {EVENT_OBJECT_VALUECHANGE, cardId}};
    EXPECT_EQ(seen(), expected);
}

// The list is named by its window text (which it does not draw) and by the
// annotation; either way its client object reads the name.
TEST_F(WindowAccessibleTest, NamesTheControls) {
    AccessibleAnnouncer announcer;
    announcer.update(window_, shown(), {{window::partsListId, u"Parts"}});
    IAccessible* list = nullptr;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(GetDlgItem(window_, window::partsListId),
                                                        static_cast<DWORD>(OBJID_CLIENT), iidAccessible,
                                                        reinterpret_cast<void**>(&list)));
    // Owns the reference until the end of the test; the same object is asked again after the
    // renaming.
    const ScopedInterface<IAccessible> held(list);
    EXPECT_EQ(text(&IAccessible::get_accName, list, CHILDID_SELF), u"Parts");
    // A new language names it again.
    announcer.update(window_, shown(), {{window::partsListId, u"Детали"}});
    EXPECT_EQ(text(&IAccessible::get_accName, list, CHILDID_SELF), u"Детали");
}

}  // namespace
}  // namespace kelmocut::shell
