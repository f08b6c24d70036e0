/*
 * Reads a cut document from TSV text, writes it back as text, and stores bytes on disk by way of a
 * temporary file. Parsing takes the first line that is not empty as the header and passes each
 * later one through validatePieceRow. For a write, the constructor of PendingFileWrite fills and
 * flushes the temporary file and commit moves it over the target. pending_ tells whether the
 * destructor still has that file to delete.
 */
#include "tsv_file.hpp"

#include "digit_grouping.hpp"
#include "message_error.hpp"
#include "platform.hpp"

namespace kelmocut {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string readWholeFile(const std::u16string& path) {
    std::optional<std::string> bytes = platform::platform().readWholeFile(path, maxFileBytes);
    if (!bytes) raiseMessage("read");
    return std::move(*bytes);
}

// An empty text gives one empty piece, so front() of the result can be read, and two separators in
// a row give an empty piece that keeps later columns in place.
std::vector<std::string> splitFields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

CutDocument parseDocumentText(std::string_view text) {
    if (text.empty() || text.size() > maxFileBytes || text.find('\0') != std::string_view::npos) {
        raiseMessage("read");
    }
    CutDocument document;
    bool headerTaken = false;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = text.find('\n', position);
        std::string_view line =
            text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
        position = end == std::string_view::npos ? text.size() : end + 1;

        // Until the header is found each line may begin with one mark, so a
        // mark before leading empty lines is forgiven too.
        if (!headerTaken && line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
        // The CR goes before the tests below, so a blank CR LF line counts as empty, and a line of
        // maxLineBytes plus its CR still fits.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.size() > maxLineBytes) raiseMessage("invalid");

        std::vector<std::string> fields = splitFields(line, '\t');
        if (!headerTaken) {
            // A text that starts with a part row has three fields here and is refused, so a part
            // is not taken for stock and kerf.
            if (fields.size() != 2) raiseMessage("invalid");
            document.stockText = std::move(fields[0]);
            document.kerfText = std::move(fields[1]);
            headerTaken = true;
            continue;
        }
        // Tested before the row's cells, so a row beyond the cap raises "limit" even when its
        // cells are bad.
        if (document.rows.size() >= maxPieceRows) raiseMessage("limit");
        PieceRow row{std::move(fields)};
        validatePieceRow(row);
        document.rows.push_back(std::move(row));
    }
    if (document.rows.empty()) raiseMessage("invalid");
    return document;
}

// Default stock and kerf with the row Post, 2450, 4 give 6000 TAB 3 CR LF Post TAB 2450 TAB 4 CR
// LF, which parseDocumentText reads back as an equal document.
std::string documentToText(const CutDocument& document) {
    std::string text;
    text += document.stockText;
    text += '\t';
    text += document.kerfText;
    text += "\r\n";
    for (const PieceRow& row : document.rows) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0) text += '\t';
            text += row.cells[i];
        }
        text += "\r\n";
    }
    return text;
}

PendingFileWrite::PendingFileWrite(const std::u16string& target, std::string_view bytes) : target_(target) {
    platform::Platform& system = platform::platform();
    const std::optional<platform::FileIdentity> existing = system.identifyFile(target);
    if (existing && existing->folder) raiseMessage("write");
    temporary_ =
        target + u"." + decimalText(system.processId()) + u"." + decimalText(system.millisecondCounter()) + u".tmp";

    // A file already standing at the temporary name is not ours: it stays.
    std::unique_ptr<platform::NewFile> file = system.createNewFile(temporary_);
    if (!file) raiseMessage("write");
    // A failed flush counts as a failed write, so commit cannot put bytes over the target that
    // were not reported as flushed.
    const bool written = file->writeAll(bytes) && file->flush();
    // Closed before the delete below and before commit, since on Windows an open handle can block
    // either.
    file->close();
    file.reset();
    if (!written) {
        // A constructor that raises runs no destructor: the file goes here.
        system.deleteFile(temporary_);
        raiseMessage("write");
    }
    pending_ = true;
}

PendingFileWrite::~PendingFileWrite() {
    if (pending_) platform::platform().deleteFile(temporary_);
}

void PendingFileWrite::commit() {
    if (!pending_) raiseMessage("write");
    switch (platform::platform().replaceFile(temporary_, target_)) {
        case platform::ReplaceResult::replaced:
            pending_ = false;
            return;
        case platform::ReplaceResult::replacedNotFlushed:
            // The target already holds the new bytes and the temporary
            // is gone; only durability is in doubt.
            pending_ = false;
            raiseMessage("write");
        case platform::ReplaceResult::failed:
            break;
    }
    platform::platform().deleteFile(temporary_);
    // Cleared so that the destructor does not delete by this name a second time.
    pending_ = false;
    raiseMessage("write");
}

void writeFileAtomically(const std::u16string& target, std::string_view bytes) {
    PendingFileWrite write(target, bytes);
    write.commit();
}

// C:\work\plan.tsv gives plan.tsv; a path without a separator comes back whole, and one that ends
// in a separator gives an empty name.
std::u16string fileNameOf(std::u16string_view path) {
    const std::size_t last = path.find_last_of(u"\\/");
    return std::u16string(last == std::u16string_view::npos ? path : path.substr(last + 1));
}

}  // namespace kelmocut
