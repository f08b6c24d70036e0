// Feeds parseDocumentText arbitrary bytes. Every input is either refused
// with a MessageError or read into a document that keeps the row invariants
// and whose report is computed or refused with a MessageError; a document
// with a report writes back to a text that reads to the same document.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cut_report.hpp"
#include "message_error.hpp"
#include "tsv_file.hpp"

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        __builtin_trap();
    }
}

void checkCells(const kelmocut::CutDocument& document) {
    check(!document.rows.empty() && document.rows.size() <= kelmocut::maxPieceRows, "row count");
    for (const kelmocut::PieceRow& row : document.rows) {
        check(row.cells.size() == 3, "three cells");
        check(!row.cells[0].empty(), "a name");
        for (const std::string& cell : row.cells) {
            check(cell.size() <= kelmocut::maxCellBytes, "cell size");
            check(kelmocut::trimText(cell) == cell, "trimmed");
            for (const char c : cell) {
                const auto byte = static_cast<unsigned char>(c);
                check(byte > 0x1F && byte != 0x7F, "no control byte");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kelmocut::CutDocument document;
    try {
        document = kelmocut::parseDocumentText(text);
    } catch (const kelmocut::MessageError&) {
        return 0;
    }
    checkCells(document);

    kelmocut::CutReport report;
    try {
        report = kelmocut::computeReport(document);
    } catch (const kelmocut::MessageError&) {
        return 0;  // such a document never becomes current, so it is never saved
    }
    check(!report.barRows.empty(), "bars for a document with rows");
    for (const auto& bar : report.barRows) check(bar.size() == 4, "four cells per bar");
    check(report.totals.size() == 4, "four totals");

    // A document that can become current is saved as a text that reads
    // back to the same document. (A refused one need not: a second mark
    // before the header, say, is kept in its stock text.)
    const std::string written = kelmocut::documentToText(document);
    kelmocut::CutDocument again;
    try {
        again = kelmocut::parseDocumentText(written);
    } catch (const kelmocut::MessageError&) {
        check(false, "written text reads back");
    }
    check(again == document, "same document after a round trip");
    return 0;
}
