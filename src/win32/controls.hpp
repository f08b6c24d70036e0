// The one way the shell creates a child control, for the main window and
// the row editor alike.
#pragma once

#include <windows.h>

#include "control_spec.hpp"
#include "layout.hpp"

namespace kelmocut::window {

// Creates a child control of parent as the spec says, at box, with the
// spec's font and, when it asks for them, its text limit and margins.
// std::runtime_error when the system refuses: the creation of the window or
// dialog that asked then fails.
HWND createControl(HWND parent, const ControlSpec& spec, const DeviceBox& box);

// The one way the shell creates a tooltip: owned by owner, topmost, shown
// also while the window is inactive, its text as it stands (no "&" taken
// for an access key), in the body font and wrapped beyond 600 logical
// pixels. std::runtime_error when the system refuses.
HWND createTooltip(HWND owner);

}  // namespace kelmocut::window
