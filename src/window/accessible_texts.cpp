/*
 * Turns the window's paint plan into the texts a screen reader is given, then orders and compares
 * them. accessibleTexts walks the plan once, in drawing order; readingOrder merges the result with
 * the controls by position; accessibleChanges sets an earlier result against a new one, index by
 * index. Nothing is remembered between calls, so the caller keeps the earlier result.
 */
#include "accessible_texts.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "command_ids.hpp"
#include "message_catalog.hpp"

namespace kelmocut::window {

namespace {

// The smallest box holding both.
LogicalBox around(const LogicalBox& a, const LogicalBox& b) {
    const std::int32_t left = std::min(a.x, b.x);
    const std::int32_t top = std::min(a.y, b.y);
    const std::int32_t right = std::max(a.x + a.width, b.x + b.width);
    const std::int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    // The width follows from the far edges: x 10 with width 40 and x 30 with width 60 reach 50 and
    // 90, giving x 10 and width 80.
    return LogicalBox{left, top, right - left, bottom - top};
}

}  // namespace

std::vector<AccessibleText> accessibleTexts(const std::vector<PaintItem>& plan) {
    std::vector<AccessibleText> texts;
    for (const PaintItem& item : plan) {
        const auto* text = std::get_if<TextItem>(&item);
        if (text == nullptr) continue;
        switch (text->what) {
            case PaintedText::cardValue:
                // The plan draws each card's value right after its label.
                if (!texts.empty()) {
                    // The value joins the last text collected, which is its label only while the
                    // plan keeps that order. A value before any text is dropped.
                    texts.back().value = text->text;
                    texts.back().box = around(texts.back().box, text->box);
                }
                break;
            case PaintedText::status:
                texts.push_back(AccessibleText{AccessibleRole::statusBar, text->text, u"", text->box});
                break;
            default:
                texts.push_back(AccessibleText{AccessibleRole::staticText, text->text, u"", text->box});
                break;
        }
    }
    return texts;
}

std::vector<AccessibleText> accessibleTexts(const PaintInputs& inputs) {
    return accessibleTexts(windowPaintPlan(inputs));
}

std::vector<AccessibleChild> readingOrder(const std::vector<AccessibleText>& texts,
                                          const std::vector<ControlBox>& controls) {
    struct Placed {
        LogicalBox box;
        AccessibleChild child;
    };
    std::vector<Placed> placed;
    placed.reserve(texts.size() + controls.size());
    // The index points into texts, so the order is valid only for the same list of texts.
    for (std::size_t i = 0; i < texts.size(); ++i) placed.push_back(Placed{texts[i].box, AccessibleChild{false, i, 0}});
    for (const ControlBox& control : controls) {
        placed.push_back(Placed{control.box, AccessibleChild{true, 0, control.id}});
    }
    // Rows are compared by exact y: a text at y 10, x 200 comes before a control at y 11, x 10.
    // With equal corners the stable sort keeps texts before controls, and controls in their given
    // order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.box.y != b.box.y ? a.box.y < b.box.y : a.box.x < b.box.x;
    });
    std::vector<AccessibleChild> order;
    order.reserve(placed.size());
    for (const Placed& p : placed) order.push_back(p.child);
    return order;
}

std::vector<AccessibleChange> accessibleChanges(const std::vector<AccessibleText>& announced,
                                                const std::vector<AccessibleText>& now) {
    std::vector<AccessibleChange> changes;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // A text beyond the end of the announced list counts as changed in both name and value.
        // Texts that have gone from the end are not reported.
        const bool known = i < announced.size();
        const bool name = !known || announced[i].name != now[i].name;
        const bool value = !known || announced[i].value != now[i].value;
        if (name || value) changes.push_back(AccessibleChange{i, name, value});
    }
    return changes;
}

std::vector<ControlName> accessibleControlNames() {
    const LanguageRecord& record = currentRecord();
    return {ControlName{languageBoxId, localText("language")}, ControlName{partsListId, record.tableName},
            ControlName{resultListId, record.resultHeading}};
}

}  // namespace kelmocut::window
