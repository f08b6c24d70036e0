// The main window's client area as a screen reader sees it: an accessible
// object of the program's own (IAccessible) whose children are the painted
// texts (accessible_texts.hpp) and the child controls, in reading order,
// and the events that tell a screen reader when a text has changed. It
// also names the controls that show no name of their own.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "accessible_texts.hpp"
#include "layout.hpp"
#include "scoped_handles.hpp"

namespace kelmocut::shell {

// What the window shows now: its painted texts, its controls' logical boxes
// (creation order) and its scale. The object asks for it at every call, so
// that it never answers with a text that has gone.
struct AccessibleView {
    std::vector<window::AccessibleText> texts;
    std::vector<window::ControlBox> controls;
    std::int32_t dpi = 96;
};
using AccessibleViewSource = AccessibleView (*)();

// A new object for the client area of the window, with one reference that
// the caller owns; nullptr when the system's own client object, which
// answers for the client area itself, cannot be had.
IAccessible* createWindowAccessible(HWND window, AccessibleViewSource source);

// The answer to WM_GETOBJECT: the program's object for OBJID_CLIENT, the
// system's answer for everything else.
LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleViewSource source);

// The child id (1 and up) of a painted text in the object's numbering, for
// the events; 0 when there is no such text.
LONG textChildId(const AccessibleView& view, std::size_t text);

// Keeps what a screen reader was last told: on each update it raises a name
// change or a value change (NotifyWinEvent) for each painted text that
// changed since, and names the controls again when their names changed
// (a language switch). The first update only records: a screen reader
// reads the window as it finds it.
class AccessibleAnnouncer {
public:
    void update(HWND window, const AccessibleView& view, const std::vector<window::ControlName>& names);

private:
    bool started_ = false;
    std::vector<window::AccessibleText> announced_;
    std::vector<window::ControlName> named_;
    ScopedInterface<IAccPropServices> annotations_;
};

// Names a child control of the window for screen readers: as its window
// text when that is not drawn (a list view), and through Active
// Accessibility's annotation of its client object; false when the
// annotation could not be set.
bool nameControl(HWND control, const std::u16string& name, bool asWindowText, IAccPropServices* annotations);

// COM on this thread, which the object and the annotations need; started
// once, at their first use, and left for the life of the process.
bool comStarted();

}  // namespace kelmocut::shell
