#include "paint_plan.hpp"

#include <optional>
#include <string>
#include <utility>

#include "digit_grouping.hpp"
#include "message_catalog.hpp"
#include "text_conversion.hpp"
#include "title_status.hpp"
#include "ui_language.hpp"

namespace kelmocut::window {

namespace {

// Shown on every card while there is nothing to total.
constexpr std::u16string_view noValue = u"\u2014";

// Heights of the fixed bands, in logical pixels.
constexpr std::int32_t headerHeight = 86;
constexpr std::int32_t buttonBandHeight = 56;
constexpr std::int32_t statusHeight = 34;

// Where the cut list's note may begin: the room of the longest heading of
// the three languages ("Карта раскроя" in the strong font) and a gap. The
// note is right-aligned, so a short one stays far from the heading, and a
// long one still fits at the smallest window width.
constexpr std::int32_t noteLeft = 190;

class PlanBuilder {
public:
    void fill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Colour colour) {
        items_.emplace_back(FillItem{{x, y, width, height}, colour});
    }
    void text(std::u16string text, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
              FontRole font, Colour colour, TextAlignment alignment, PaintedText what) {
        items_.emplace_back(TextItem{std::move(text), {x, y, width, height}, font, colour, alignment, what});
    }
    void icon(std::int32_t x, std::int32_t y, std::int32_t size) { items_.emplace_back(IconItem{x, y, size}); }
    std::vector<PaintItem> take() { return std::move(items_); }

private:
    std::vector<PaintItem> items_;
};

}  // namespace

std::vector<PaintItem> windowPaintPlan(const PaintInputs& inputs) {
    const std::int32_t w = inputs.clientWidth;
    const std::int32_t h = inputs.clientHeight;
    const std::int32_t top = inputs.resultTop;
    const DocumentState& state = inputs.state;
    const LanguageRecord& record = currentRecord();
    const bool noRows = state.currentDocument.rows.empty();
    const Palette& colours = inputs.palette;
    PlanBuilder plan;

    // Background and header. The fills reach 2 pixels past the client area
    // so that rounding in the device conversion never leaves a seam.
    plan.fill(0, 0, w + 2, h + 2, colours.page);
    plan.fill(0, 0, w + 2, headerHeight, colours.band);
    plan.icon(toDevice(21, inputs.dpi), toDevice(18, inputs.dpi), toDevice(50, inputs.dpi));
    plan.text(record.windowTitle, 84, 9, w - 282, 38, FontRole::title, colours.bandText, TextAlignment::left,
              PaintedText::title);
    plan.text(inputs.plan != nullptr ? planHint(*inputs.plan, state) : localText("cutHint"), 85, 44, w - 260, 32,
              FontRole::small, colours.headerHint, TextAlignment::left, PaintedText::hint);

    // Button band with its rule underneath.
    plan.fill(0, headerHeight, w + 2, buttonBandHeight, colours.buttonBand);
    plan.fill(0, 141, w + 2, 1, colours.rule);

    // Totals cards: the width less the margins is shared out by integer
    // division at each card's start, so the cards always close up exactly.
    const std::size_t count = record.totalLabels.size();
    const auto cardStart = [&](std::size_t n) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(n) * (w - 32) / static_cast<std::int64_t>(count));
    };
    for (std::size_t n = 0; n < count; ++n) {
        const std::int32_t a = cardStart(n);
        const std::int32_t width = cardStart(n + 1) - a;
        plan.fill(a + 20, 155, width - 8, 72, colours.card);
        plan.fill(a + 20, 155, 4, 72, n == 0 ? colours.firstCardStrip : colours.cardStrip);
        plan.text(record.totalLabels[n], a + 35, 161, width - 31, 21, FontRole::small, colours.cardLabel,
                  TextAlignment::left, PaintedText::cardLabel);
        // The report model guarantees one total per label; a missing one is
        // shown like an empty document's rather than read past the end.
        const std::vector<std::string>& totals =
            inputs.plan != nullptr ? shownReport(*inputs.plan, state).totals : state.currentReport.totals;
        std::u16string value =
            noRows || n >= totals.size() ? std::u16string(noValue) : groupDigits(toWide(totals[n]), currentLanguage());
        const FontRole font = value.size() <= maxValueFontUnits ? FontRole::value : FontRole::strong;
        plan.text(std::move(value), a + 34, 181, width - 28, 39, font, colours.cardValue, TextAlignment::left,
                  PaintedText::cardValue);
    }

    // Section headings. The right part of the parts heading lies under the
    // stock-and-kerf button, which covers it.
    std::u16string partsHeading = record.tableName;
    partsHeading += separator;
    partsHeading += decimalText(state.currentDocument.rows.size());
    plan.text(std::move(partsHeading), 20, 236, 259, 39, FontRole::strong, colours.heading, TextAlignment::left,
              PaintedText::partsHeading);
    plan.text(record.resultHeading, 20, top - 40, w / 3, 38, FontRole::strong, colours.heading, TextAlignment::left,
              PaintedText::resultHeading);
    if (std::optional<std::u16string> text = inputs.plan != nullptr ? planNote(*inputs.plan, state) : std::nullopt) {
        // The note is something to act on: it takes the accent colour of
        // the window's actions.
        const LogicalBox note = captionNoteBox(w, top);
        plan.text(std::move(*text), note.x, note.y, note.width, note.height, FontRole::small, colours.note,
                  TextAlignment::right, PaintedText::captionHint);
    } else {
        plan.text(localText("usage"), w / 3 + 23, top - 40, w - w / 3 - 44, 38, FontRole::small, colours.usageHint,
                  TextAlignment::right, PaintedText::captionHint);
    }

    // Status band: the stored message, or the invitation to start while
    // there is nothing to calculate.
    // Like the other bands it reaches 2 pixels past the client area, here
    // past the bottom: the rounded logical height can end a device pixel
    // short of the client's last row.
    plan.fill(0, h - statusHeight, w + 2, statusHeight + 2, colours.band);
    const StatusBand status = statusBandText(state);
    plan.text(status.text, 20, h - statusHeight, w / 2 + 80, statusHeight, FontRole::small,
              status.amber ? colours.changedStatus : colours.bandText, TextAlignment::left, PaintedText::status);
    plan.text(localText("tableHint"), w / 2 + 100, h - statusHeight, w / 2 - 121, statusHeight, FontRole::small,
              colours.tableHint, TextAlignment::right, PaintedText::tableHint);
    return plan.take();
}

LogicalBox captionNoteBox(std::int32_t clientWidth, std::int32_t resultTop) {
    return LogicalBox{noteLeft, resultTop - 40, clientWidth - noteLeft - 21, 38};
}

}  // namespace kelmocut::window
