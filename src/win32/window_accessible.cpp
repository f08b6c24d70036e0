/*
 * Answers WM_GETOBJECT for a window's client area with an object that presents child controls and
 * painted texts as one list in reading order. A child id is the 1-based place in that list, which
 * is rebuilt from the view source when a question needs it, so an id holds only while the window's
 * content stays the same. Questions about the window itself go to the system's standard object,
 * many of those about a control to the control's own object, and painted texts are answered from
 * the view. AccessibleAnnouncer names the controls and raises change events with the same ids.
 */
#include "window_accessible.hpp"

#include <oleauto.h>

#include <optional>
#include <utility>

#include "accessible_ids.hpp"
#include "command_ids.hpp"
#include "ui_scale.hpp"

namespace kelmocut::shell {

namespace {

using window::AccessibleChild;
using window::AccessibleRole;
using window::AccessibleText;

// The object of a child control, as a client of the window's object gets
// it (the control's own window object, which the system makes).
HRESULT controlObject(HWND control, IDispatch** object) {
    // GetDlgItem gives null for a control that is no longer there.
    if (control == nullptr) return E_INVALIDARG;
    return AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(object));
}

// An empty text is reported as S_FALSE with a null string, the way a property that is not there is
// reported. Otherwise the caller owns the string and frees it with SysFreeString.
HRESULT textAnswer(const std::u16string& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// COM interfaces have no virtual destructor: the object is only ever
// destroyed by its own Release, never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The client area's object. Everything it says is read from the window at
// the call; the client area itself (its name, state, default action) is
// answered by the system's own client object, which it holds.
class WindowAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to standard without adding one; standard_ gives it back
    // when this object goes.
    WindowAccessible(HWND window, AccessibleViewSource source, IAccessible* standard)
        : window_(window), source_(source), standard_(standard) {}
    WindowAccessible(const WindowAccessible&) = delete;
    WindowAccessible& operator=(const WindowAccessible&) = delete;
    ~WindowAccessible() = default;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three, and a
        // client comparing IUnknown pointers sees a single identity.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, iidAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because references_ no longer exists after the delete.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // A count of zero tells clients that there is no type information to ask for, which agrees
        // with the E_NOTIMPL answers below.
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        if (!alive()) return RPC_E_DISCONNECTED;
        // The client area lies inside the window's frame, so its parent is the same window's
        // OBJID_WINDOW object.
        return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    // Controls and painted texts count alike: 3 controls and 4 texts give 7, and the valid child
    // ids are then 1 to 7.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        if (!alive()) return RPC_E_DISCONNECTED;
        *count = static_cast<LONG>(Children(source_()).order.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
        if (child == nullptr) return E_POINTER;
        *child = nullptr;
        if (!alive()) return RPC_E_DISCONNECTED;
        const Children children(source_());
        const std::optional<AccessibleChild> found = children.find(id);
        if (!found) return E_INVALIDARG;
        // A painted text is a simple element of this object, with no
        // object of its own.
        if (!found->isControl) return S_FALSE;
        return controlObject(control(*found), child);
    }
    // The member pointer asks the same question of the system's object or of a control's; the
    // lambda is used for a painted text alone.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
        return textOf(id, name, &IAccessible::get_accName, [](const AccessibleText& t) { return t.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
        return textOf(id, value, &IAccessible::get_accValue, [](const AccessibleText& t) { return t.value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* text) override {
        // Painted texts have no description, so the empty pick ends as S_FALSE in textAnswer.
        // Help, shortcut and default action work the same way.
        return textOf(id, text, &IAccessible::get_accDescription, [](const AccessibleText&) { return u""; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* text) override {
        return textOf(id, text, &IAccessible::get_accHelp, [](const AccessibleText&) { return u""; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* text) override {
        return textOf(id, text, &IAccessible::get_accKeyboardShortcut, [](const AccessibleText&) { return u""; });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* text) override {
        return textOf(id, text, &IAccessible::get_accDefaultAction, [](const AccessibleText&) { return u""; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        // VariantInit and not VariantClear: the caller's variant may be uninitialised, and
        // clearing it could free a stray pointer.
        VariantInit(role);
        if (!alive()) return RPC_E_DISCONNECTED;
        // self() is passed on instead of id, which may have come as VT_EMPTY.
        if (isSelf(id)) return standard_.get()->get_accRole(self(), role);
        const Children children(source_());
        const std::optional<AccessibleChild> found = children.find(id);
        if (!found) return E_INVALIDARG;
        if (found->isControl) return forward(*found, &IAccessible::get_accRole, role);
        // The id given is a place in the reading order, while found->text is the index into
        // view.texts; the two differ as soon as controls are mixed in.
        role->vt = VT_I4;
        role->lVal = children.view.texts[found->text].role == AccessibleRole::statusBar ? ROLE_SYSTEM_STATUSBAR
                                                                                        : ROLE_SYSTEM_STATICTEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        VariantInit(state);
        if (!alive()) return RPC_E_DISCONNECTED;
        if (isSelf(id)) return standard_.get()->get_accState(self(), state);
        const Children children(source_());
        const std::optional<AccessibleChild> found = children.find(id);
        if (!found) return E_INVALIDARG;
        if (found->isControl) return forward(*found, &IAccessible::get_accState, state);
        state->vt = VT_I4;
        // A painted text has no window of its own, so its visibility is that of the window it is
        // painted on.
        state->lVal = STATE_SYSTEM_READONLY | (IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
        // Either output may be null here, so each is cleared only if it was given.
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = 0;
        return isSelf(id) ? standard_.get()->get_accHelpTopic(file, self(), topic) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) return E_POINTER;
        VariantInit(focus);
        if (!alive()) return RPC_E_DISCONNECTED;
        // The calls come on the window's own thread, whose focus this is.
        HWND focused = GetFocus();
        if (focused == window_) {
            *focus = childIdVariant(CHILDID_SELF);
            return S_OK;
        }
        if (focused != nullptr && GetParent(focused) == window_) {
            IDispatch* object = nullptr;
            const HRESULT result = controlObject(focused, &object);
            if (FAILED(result)) return result;
            // The reference that controlObject obtained passes to the caller inside the variant,
            // which is why it is not released here.
            focus->vt = VT_DISPATCH;
            focus->pdispVal = object;
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) return E_POINTER;
        VariantInit(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
        // Children cannot be selected through this object; a client does that on the control's own
        // object from get_accChild.
        return isSelf(id) ? standard_.get()->accSelect(flags, self()) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (!alive()) return RPC_E_DISCONNECTED;
        if (isSelf(id)) return standard_.get()->accLocation(left, top, width, height, self());
        const Children children(source_());
        const std::optional<AccessibleChild> found = children.find(id);
        if (!found) return E_INVALIDARG;
        RECT rect{};
        if (found->isControl) {
            // Already in screen coordinates, which accLocation must return, so unlike a painted
            // box it needs no mapping.
            if (!GetWindowRect(control(*found), &rect)) return E_FAIL;
        } else {
            // Painted boxes are kept in layout units: they are first scaled by the view's dpi to
            // client pixels, then moved to screen coordinates.
            const window::DeviceRect box =
                window::toDeviceRect(children.view.texts[found->text].box, children.view.dpi);
            rect = RECT{box.left, box.top, box.right, box.bottom};
            // The RECT is passed as its two corner points, hence the count of 2.
            MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
        }
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    // Turns a direction into a target id, then answers with a plain id for a painted text or an
    // object for a control. The target starts at 0, so a direction not handled for a child ends as
    // S_FALSE.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        VariantInit(end);
        if (!alive()) return RPC_E_DISCONNECTED;
        const Children children(source_());
        const LONG count = static_cast<LONG>(children.order.size());
        LONG target = 0;
        if (isSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) target = 1;
            if (direction == NAVDIR_LASTCHILD) target = count;
            if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD) {
                // What lies beside the window is not in the child list, so the system's object
                // answers.
                return standard_.get()->accNavigate(direction, self(), end);
            }
        } else {
            if (!children.find(start)) return E_INVALIDARG;
            // find has accepted only a VT_I4 in range, so lVal can be read.
            const LONG from = start.lVal;
            // In reading order: what comes after is below or to the right.
            if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) target = from + 1;
            if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) target = from - 1;
        }
        // Covers both ends and an empty list. With 7 children, next from 7 gives 8 and previous
        // from 1 gives 0; with none, first child gives 1 and last child 0. All of these are
        // S_FALSE.
        if (target < 1 || target > count) return S_FALSE;
        const AccessibleChild& child = children.order[static_cast<std::size_t>(target - 1)];
        if (!child.isControl) {
            *end = childIdVariant(target);
            return S_OK;
        }
        IDispatch* object = nullptr;
        const HRESULT result = controlObject(control(child), &object);
        if (FAILED(result)) return result;
        end->vt = VT_DISPATCH;
        end->pdispVal = object;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (hit == nullptr) return E_POINTER;
        VariantInit(hit);
        if (!alive()) return RPC_E_DISCONNECTED;
        POINT point{x, y};
        ScreenToClient(window_, &point);
        RECT client{};
        GetClientRect(window_, &client);
        // point has been turned from screen into client coordinates, so this also refuses the
        // caption and the borders.
        if (!PtInRect(&client, point)) return S_FALSE;
        // A control covers what is painted under it.
        HWND under = ChildWindowFromPointEx(window_, point, CWP_SKIPINVISIBLE);
        // The call returns the window itself where no visible child lies at the point. Disabled
        // controls are still found, as only invisible ones are skipped.
        if (under != nullptr && under != window_) {
            IDispatch* object = nullptr;
            const HRESULT result = controlObject(under, &object);
            if (FAILED(result)) return result;
            hit->vt = VT_DISPATCH;
            hit->pdispVal = object;
            return S_OK;
        }
        const Children children(source_());
        // Inside the client area but on no text, the hit is the window itself.
        LONG found = CHILDID_SELF;
        for (std::size_t i = 0; i < children.order.size(); ++i) {
            const AccessibleChild& child = children.order[i];
            if (child.isControl) continue;
            const window::DeviceRect box = window::toDeviceRect(children.view.texts[child.text].box, children.view.dpi);
            const RECT rect{box.left, box.top, box.right, box.bottom};
            // The loop goes on after a match, so where boxes overlap the later one in reading
            // order wins: with 2 and 5 both under the point the answer is 5. PtInRect leaves out
            // the right and bottom edges, so boxes that merely touch do not both match.
            if (PtInRect(&rect, point)) found = static_cast<LONG>(i + 1);
        }
        *hit = childIdVariant(found);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
        // Painted texts have nothing to carry out, and a control's action is asked of its own
        // object.
        return isSelf(id) ? standard_.get()->accDoDefaultAction(self()) : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The children as the window shows them at the call.
    struct Children {
        explicit Children(AccessibleView shown)
            : view(std::move(shown)), order(window::readingOrder(view.texts, view.controls)) {}
        // Gives the child for a 1-based id, so id 3 is order[2]. CHILDID_SELF is 0 and is refused
        // here, before the subtraction could wrap; callers that accept it test isSelf first.
        std::optional<AccessibleChild> find(const VARIANT& id) const {
            if (id.vt != VT_I4 || id.lVal < 1 || static_cast<std::size_t>(id.lVal) > order.size()) {
                return std::nullopt;
            }
            return order[static_cast<std::size_t>(id.lVal - 1)];
        }
        // Must stay declared before order: members are initialised in declaration order, and order
        // is computed from view after shown has been moved into it.
        AccessibleView view;
        std::vector<AccessibleChild> order;
    };

    static VARIANT self() { return childIdVariant(CHILDID_SELF); }
    // An empty variant counts as the object itself, so a client that leaves the id out is answered
    // like one that sends 0.
    static bool isSelf(const VARIANT& id) { return id.vt == VT_EMPTY || (id.vt == VT_I4 && id.lVal == CHILDID_SELF); }
    // A client may keep its reference after the window is destroyed; the methods that read the
    // window then answer RPC_E_DISCONNECTED.
    bool alive() const { return IsWindow(window_) != FALSE; }
    HWND control(const AccessibleChild& child) const { return GetDlgItem(window_, child.controlId); }

    // A question about a control's child id goes to the control's own
    // object, about the control itself.
    template <typename Answer>
    HRESULT forward(const AccessibleChild& child, HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, Answer*),
                    Answer* answer) {
        IDispatch* dispatch = nullptr;
        const HRESULT found = controlObject(control(child), &dispatch);
        if (FAILED(found)) return found;
        // Each pointer gets its owner as soon as it is known to be valid, so both references are
        // given back on every return below.
        const ScopedInterface<IDispatch> held(dispatch);
        IAccessible* object = nullptr;
        const HRESULT asked = dispatch->QueryInterface(iidAccessible, reinterpret_cast<void**>(&object));
        if (FAILED(asked)) return asked;
        const ScopedInterface<IAccessible> accessible(object);
        // The id of this object's list would mean nothing to the control's object, so it is
        // replaced by CHILDID_SELF.
        return (object->*ask)(childIdVariant(CHILDID_SELF), answer);
    }

    // A text of the client area itself (the system's), of a control (the
    // control's own) or of a painted text.
    template <typename Pick>
    HRESULT textOf(VARIANT id, BSTR* out, HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*), Pick pick) {
        // The checks come in a fixed order: output cleared, window still there, the window itself,
        // then a child looked up in a fresh list.
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (!alive()) return RPC_E_DISCONNECTED;
        if (isSelf(id)) return (standard_.get()->*ask)(self(), out);
        const Children children(source_());
        const std::optional<AccessibleChild> found = children.find(id);
        if (!found) return E_INVALIDARG;
        if (found->isControl) return forward(*found, ask, out);
        // The pick may give a stored text or a literal; both become a string of their own that
        // lives until textAnswer has copied it.
        return textAnswer(std::u16string(pick(children.view.texts[found->text])), out);
    }

    // Starts at 1 for whoever created the object, who must call Release once.
    LONG references_ = 1;
    HWND window_;
    AccessibleViewSource source_;
    ScopedInterface<IAccessible> standard_;
};

#pragma GCC diagnostic pop

}  // namespace

// Starts COM once, on the thread of the first caller, and keeps the outcome. S_FALSE, for a thread
// where COM was already started, counts as success; a thread already set to the other threading
// model gives false, and later calls repeat that.
bool comStarted() {
    // Apartment-threaded, as the window's thread is; never ended, since the
    // objects handed out may be asked until the process ends.
    static const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    return started;
}

// Returns null if the system's object cannot be made; otherwise the caller owns the one reference.
IAccessible* createWindowAccessible(HWND window, AccessibleViewSource source) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), iidAccessible,
                                         reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return nullptr;
    }
    return new WindowAccessible(window, source, standard);
}

// OBJID_CLIENT is -4, so 0xFFFFFFFC and 0xFFFFFFFFFFFFFFFC in lParam both match after the casts.
// Requests for other objects, and every failure here, get the system's default answer.
LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleViewSource source) {
    // The object id comes as a 32-bit value, sign-extended or not.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != static_cast<LONG>(OBJID_CLIENT) || !comStarted()) {
        return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    }
    IAccessible* object = createWindowAccessible(window, source);
    if (object == nullptr) return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    // Gives back the creation reference on return, so from then on the object lives by the
    // references its clients hold.
    const ScopedInterface<IAccessible> held(object);
    // LresultFromObject takes a reference of its own for the caller.
    const LRESULT answer = LresultFromObject(iidAccessible, wParam, object);
    // A negative value is an error code and not an answer the client could use.
    return answer >= 0 ? answer : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

// The reverse of Children::find: from an index in view.texts to the child id. If the order is
// control, text 0, control, text 1, then text 1 has id 4. A text that is not in the order gives 0.
LONG textChildId(const AccessibleView& view, std::size_t text) {
    const std::vector<AccessibleChild> order = window::readingOrder(view.texts, view.controls);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i].isControl && order[i].text == text) return static_cast<LONG>(i + 1);
    }
    return 0;
}

// True only if the annotation was set. The window text, when asked for, is set even without
// annotations, so a list still has a name to fall back on.
bool nameControl(HWND control, const std::u16string& name, bool asWindowText, IAccPropServices* annotations) {
    if (control == nullptr) return false;
    const auto* text = reinterpret_cast<const wchar_t*>(name.c_str());
    if (asWindowText) SetWindowTextW(control, text);
    if (annotations == nullptr) return false;
    return SUCCEEDED(annotations->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                 propertyAccessibleName, text));
}

// Does two separate jobs: gives the controls their names when those have changed, and reports
// changed painted texts to listening clients. It compares with the state kept from the last call,
// so repeating it with the same input does nothing visible.
void AccessibleAnnouncer::update(HWND window, const AccessibleView& view,
                                 const std::vector<window::ControlName>& names) {
    if (names != named_) {
        // The service is made when first needed and then kept; if that fails, the next change of
        // names tries again.
        if (!annotations_ && comStarted()) {
            IAccPropServices* services = nullptr;
            if (SUCCEEDED(CoCreateInstance(clsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER, iidAccPropServices,
                                           reinterpret_cast<void**>(&services)))) {
                annotations_.reset(services);
            }
        }
        for (const window::ControlName& control : names) {
            // A list view does not draw its window text; the language box
            // shows its selected item as its text, so it is named only by
            // the annotation.
            const bool list = control.id == window::partsListId || control.id == window::resultListId;
            nameControl(GetDlgItem(window, control.id), control.name, list, annotations_.get());
        }
        named_ = names;
    }
    // The first call only records the texts: there is nothing earlier to compare them with.
    if (started_) {
        for (const window::AccessibleChange& change : window::accessibleChanges(announced_, view.texts)) {
            const LONG child = textChildId(view, change.text);
            // 0 is CHILDID_SELF, so sending it would report a change of the whole window.
            if (child == 0) continue;
            // A client answers the event by asking this window's object about child, so the id
            // must come from the same reading order that Children uses.
            if (change.name) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, child);
            if (change.value) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, child);
        }
    }
    started_ = true;
    // Replaced after the comparison, so the next call finds the changes since this one.
    announced_ = view.texts;
}

}  // namespace kelmocut::shell
