// Readable failure output for the painting types, and the documents the
// painting tests show.
#pragma once

#include <ostream>
#include <string>

#include "current_document.hpp"
#include "cut_report.hpp"
#include "message_catalog.hpp"
#include "palette.hpp"
#include "paint_plan.hpp"
#include "text_conversion.hpp"
#include "state_testing.hpp"
#include "tsv_file.hpp"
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

namespace kelmocut::window_test {

using test_support::exampleState;

// A document without rows, as New leaves it.
inline DocumentState emptyState() {
    DocumentState state;
    state.currentReport = emptyReport();
    state.statusText = localText("local");
    return state;
}

// UTF-8 of a UTF-16 text, for failure messages.
inline std::string narrow(const std::u16string& text) { return toUtf8(text); }

}  // namespace kelmocut::window_test
