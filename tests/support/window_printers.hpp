// Readable failure output for the window's painting types and for UTF-16
// texts. GoogleTest finds a PrintTo beside the type it prints, so those stay
// in the window's namespace.
#pragma once

#include <ostream>
#include <string>

#include "paint_plan.hpp"
#include "palette.hpp"
#include "text_conversion.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

inline void PrintTo(const LogicalBox& box, std::ostream* out) {
    *out << "box(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << ")";
}

inline void PrintTo(const DeviceRect& rect, std::ostream* out) {
    *out << "rect(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

inline void PrintTo(FontRole font, std::ostream* out) {
    static const char* const names[] = {"body", "strong", "small", "title", "value"};
    *out << names[static_cast<int>(font)];
}

}  // namespace kelmocut::window

namespace kelmocut::test_support {

// UTF-8 of a UTF-16 text, for failure messages.
inline std::string narrow(const std::u16string& text) { return toUtf8(text); }

}  // namespace kelmocut::test_support
