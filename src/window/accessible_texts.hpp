// What a screen reader is told of the main window beyond its controls. The
// window paints its title, hints, totals, headings and status itself, so no
// control carries them: they are handed to screen readers as the children
// of the window's client area, each with a role, a name, a value and its
// box. They come from the paint plan itself, so what is read is what is
// drawn, in the same language and at the same place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout.hpp"
#include "paint_plan.hpp"

namespace kelmocut::window {

enum class AccessibleRole { staticText, statusBar };

struct AccessibleText {
    AccessibleRole role = AccessibleRole::staticText;
    std::u16string name;
    std::u16string value;  // a card's total; empty for every other text
    LogicalBox box;        // logical pixels of the client area
    bool operator==(const AccessibleText&) const = default;
};

// The painted texts in drawing order: the title, the header's hint, one
// text per totals card (its label as the name, its total as the value, the
// box around both), the two section headings, the cut list's caption hint
// (the usage hint or the note in its place), the status line (a status bar)
// and the table hint.
// From a paint plan already made (the one the window has just painted), or
// from its inputs.
std::vector<AccessibleText> accessibleTexts(const std::vector<PaintItem>& plan);
std::vector<AccessibleText> accessibleTexts(const PaintInputs& inputs);

// One child of the client area in the order a screen reader walks them: a
// painted text (its index in accessibleTexts) or a control (its id).
struct AccessibleChild {
    bool isControl = false;
    std::size_t text = 0;
    std::int32_t controlId = 0;
    bool operator==(const AccessibleChild&) const = default;
};

// The texts and the controls in reading order: top to bottom by the top
// edge of their boxes, left to right on one line; ties keep the texts'
// drawing order and the controls' creation (Tab) order, texts first.
std::vector<AccessibleChild> readingOrder(const std::vector<AccessibleText>& texts,
                                          const std::vector<ControlBox>& controls);

// What changed between the texts last announced and those shown now, by
// text index: the events a screen reader is sent so that it speaks them.
struct AccessibleChange {
    std::size_t text = 0;
    bool name = false;
    bool value = false;
    bool operator==(const AccessibleChange&) const = default;
};

// Texts that were not there before count as changed in name and value.
std::vector<AccessibleChange> accessibleChanges(const std::vector<AccessibleText>& announced,
                                                const std::vector<AccessibleText>& now);

// The controls that show no name of their own, with the name a user sees
// beside them in the current language: the parts list is named by its
// section's caption, the cut list by its heading and the language box by
// the catalog's "language" (no caption is painted for it).
struct ControlName {
    std::int32_t id = 0;
    std::u16string name;
    bool operator==(const ControlName&) const = default;
};

std::vector<ControlName> accessibleControlNames();

}  // namespace kelmocut::window
