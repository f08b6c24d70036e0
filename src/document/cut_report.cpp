/*
 * Turns a document into a cut report through the cutting engine's text interface. computeReport
 * checks stock and kerf, writes the document as TSV, passes the bytes to the engine and splits the
 * answer into bar rows and totals. The engine reports its own errors in the same buffer as a
 * report, so runEngine sorts them out and raises them before parseReportText sees the text.
 */
#include "cut_report.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "message_catalog.hpp"
#include "message_error.hpp"
#include "tsv_file.hpp"

namespace kelmocut {

CutReport emptyReport() {
    CutReport report;
    report.totals.assign(currentRecord().totalLabels.size(), "0");
    return report;
}

namespace {

// The engine's error keys as keys of the catalog, in the engine's order.
constexpr std::array<MessageKey, cut::errorKeys.size()> engineMessageKeys{"invalid", "stockSize", "kerf",      "name",
                                                                          "repeat",  "piece",     "pieceCount"};

// A key renamed on one side alone stops the build here; at run time it would miss the lookup in
// runEngine and show as "invalid".
constexpr bool sameKeysAsTheEngine() {
    for (std::size_t i = 0; i < engineMessageKeys.size(); ++i) {
        if (engineMessageKeys[i].text() != cut::errorKeys[i]) return false;
    }
    return true;
}
static_assert(sameKeysAsTheEngine(), "every error key of the engine has its text in the catalog");

}  // namespace

std::optional<std::string> engineAnswer(std::string_view documentText, EngineEntry engine) {
    std::vector<std::uint8_t> answer(engineOutputCapacity);
    const std::uint64_t written = engine(reinterpret_cast<const std::uint8_t*>(documentText.data()),
                                         documentText.size(), answer.data(), answer.size());
    // The count is checked before the copy below, which would read past the end of the buffer if
    // it were too large.
    if (written == 0 || written > answer.size()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(answer.data()), static_cast<std::size_t>(written));
}

std::string runEngine(std::string_view documentText, EngineEntry engine) {
    std::optional<std::string> answer = engineAnswer(documentText, engine);
    if (!answer) raiseMessage("invalid");
    std::string text = std::move(*answer);
    // front() has a byte to read, since engineAnswer returns no empty text.
    if (text.front() == cut::errorMark) {
        const std::string_view key = std::string_view(text).substr(1);
        for (const MessageKey known : engineMessageKeys) {
            if (known.text() == key) raiseMessage(known);
        }
        raiseMessage("invalid");
    }
    return text;
}

CutReport parseReportText(std::string_view reportText) {
    const LanguageRecord& record = currentRecord();
    CutReport report;
    bool totalsFound = false;
    std::size_t position = 0;
    while (position < reportText.size()) {
        const std::size_t end = reportText.find(cut::reportLineEnd, position);
        const std::string_view line =
            reportText.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
        position = end == std::string_view::npos ? reportText.size() : end + 1;
        // After the final line position equals the size whether or not the text ends with a line
        // end, so both forms mark the same line as last.
        const bool last = position == reportText.size();

        std::vector<std::string> fields = splitFields(line, cut::reportFieldSeparator);
        if (last && fields.front() == cut::reportTotalsCaption) {
            report.totals.assign(fields.begin() + 1, fields.end());
            totalsFound = true;
            continue;
        }
        // The records list four result columns and four totals, so a bar line needs four fields
        // and the totals line five, its caption included.
        if (fields.size() != record.resultColumns.size()) raiseMessage("invalid");
        report.barRows.push_back(std::move(fields));
    }
    if (!totalsFound || report.totals.size() != record.totalLabels.size()) raiseMessage("invalid");
    return report;
}

CutReport computeReport(const CutDocument& document, EngineEntry engine) {
    checkWholeNumber(document.stockText, cut::stockLengths, localText("length"));
    checkWholeNumber(document.kerfText, cut::kerfWidths, localText("kerfName"));
    // Tested after stock and kerf, so a bad length is reported even while the list is empty; the
    // engine is not called without rows.
    if (document.rows.empty()) return emptyReport();
    return parseReportText(runEngine(documentToText(document), engine));
}

}  // namespace kelmocut
