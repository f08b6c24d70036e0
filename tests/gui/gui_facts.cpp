// gui_facts: what the window should show, computed by the program's own
// portable rules, for the GUI tests. The tests drive the real KelmoCut.exe
// and compare what it shows with these answers, so no caption, catalog text,
// id, colour, box or plan number is typed a second time in the harness.
//
//   gui_facts --out OUT REQUEST
//
// REQUEST is a UTF-8 text of operations, one per line, fields separated by
// TAB. They run in order against a headless copy of the program's state
// (the current document and its flags, the language, the parts list's
// selection, the plan chosen), as the window's commands would run them, and
// every view of it is the view once the best-plan search has answered (it
// runs here on the same thread, and only for the document a view shows:
// the window's answers for the documents in between are dropped all the
// same); OUT receives one JSON
// object {"results": [...]} with one entry per operation. A failure that
// the program would show becomes {"error": TEXT}; anything else that goes
// wrong (a malformed request) becomes {"fault": TEXT} and exit code 1.
//
// Operations (LANG 0 Russian, 1 Kazakh, 2 English; HEX the bytes of a text
// as hexadecimal; COMMAND add, edit or stock):
//   constants                  ids, catalog, language records, palette, limits
//   screen W H DPI             scale and placement on a W x H work area
//   start LANG                 the language and its example, as at start-up
//   start-system LANGID        the same for the language start-up picks for a
//                              system interface language (0x0419, say)
//   open HEX PATH              a document read from PATH (Open, command line)
//   new | example              the New and Example commands
//   language LANG              the language box
//   fewest                     Ctrl+B: first fit or the fewest bars
//   plan-texts BARS            every note and hint of the plans in the current
//                              language, for a best plan of BARS bars (and a
//                              bound one below it where a bound is shown)
//   select ROW                 a click on a row of the parts list (-1: none)
//   editor COMMAND             what the row editor shows when it opens
//   apply COMMAND FIELD...     Apply in that editor with these field texts
//   delete-question            the question Delete asks about the selection
//   delete                     Delete answered Yes
//   discard-question           the question before unsaved changes are lost
//   file-dialog MODE           the open, save or export dialog's set-up
//   save PATH | export PATH    Save or Export to PATH (nothing is written:
//                              the bytes are captured and reported)
//   view                       everything the window shows now
//   paint RIGHT BOTTOM DPI     the layout and the painting of a client area
//   bar ROW DPI L T R B [SEL]  the utilisation bar of a bar row in a cell, on a
//                              row selected as SEL (none, unfocused, focused)
//   high-contrast C...         from here on paint in high contrast with these
//                              system colours (R,G,B each: window, window text,
//                              highlight, highlight text, button face, button
//                              text, gray text)
//   normal-contrast            from here on paint with the window's own look
//   button ID STATE DPI L T R B  an owner-drawn button's look and focus frame
//   row-cue DPI L T R B SEL FOCUSED  the cue drawn over a row (FOCUSED 0 or 1)
//   list-cue DPI L T R B FOCUSED ROWS  the cue drawn over a list's area below
//                              its header
//   accessible RIGHT BOTTOM DPI  what a screen reader is told of that client
//                              area: its children in reading order, and the
//                              names of the unnamed controls
//   print-pages PAPERW PAPERH OFFX OFFY HORZRES VERTRES DPIX DPIY YEAR MONTH DAY
//                              the pages Print draws of the plan shown on a
//                              printer whose DC gives these device caps, on
//                              that day: per page its items (text, fill or
//                              line, with its part of the plan)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "access_keys.hpp"
#include "accessible_texts.hpp"
#include "shortcuts.hpp"
#include "command_ids.hpp"
#include "confirmations.hpp"
#include "csv_export.hpp"
#include "current_document.hpp"
#include "cut_document.hpp"
#include "dispatch_rules.hpp"
#include "file_dialog_rules.hpp"
#include "json_writer.hpp"
#include "language_switch.hpp"
#include "layout.hpp"
#include "list_paint.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "page_plan.hpp"
#include "paint_plan.hpp"
#include "palette.hpp"
#include "plan_choice.hpp"
#include "platform.hpp"
#include "row_editor_rules.hpp"
#include "save_export_rules.hpp"
#include "startup_rules.hpp"
#include "system_palette.hpp"
#include "button_paint.hpp"
#include "table_views.hpp"
#include "text_conversion.hpp"
#include "title_status.hpp"
#include "tsv_file.hpp"
#include "ui_language.hpp"

namespace kelmocut::gui {

namespace {

using namespace kelmocut::window;
using namespace kelmocut::commands;

// A request that cannot be carried out: the harness's fault, not the program's.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string hexOf(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string bytesOfHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw Fault("not a hexadecimal digit");
    };
    if (hex.size() % 2 != 0) throw Fault("odd number of hexadecimal digits");
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return bytes;
}

int integer(std::string_view text) {
    std::size_t used = 0;
    const std::string copy(text);
    int value = 0;
    try {
        value = std::stoi(copy, &used);
    } catch (const std::exception&) {
        throw Fault("not a number: " + copy);
    }
    if (used != copy.size()) throw Fault("not a number: " + copy);
    return value;
}

// Saves and exports go to memory: the file layer's atomic write runs as in
// the program, but its temporary file and the final move are captured here.
class CapturingPlatform final : public platform::Platform {
public:
    std::string written;
    std::u16string target;

    std::optional<std::string> readWholeFile(const std::u16string& path, std::uint64_t maxBytes) override {
        return system().readWholeFile(path, maxBytes);
    }
    std::unique_ptr<platform::NewFile> createNewFile(const std::u16string&) override {
        pending_.clear();
        return std::make_unique<MemoryFile>(pending_);
    }
    platform::ReplaceResult replaceFile(const std::u16string&, const std::u16string& to) override {
        written = pending_;
        target = to;
        return platform::ReplaceResult::replaced;
    }
    bool deleteFile(const std::u16string&) override { return true; }
    // Saves are captured, never written: no file of theirs is there to be
    // told apart (and the real one at that path may have changed since).
    std::optional<platform::FileIdentity> identifyFile(const std::u16string&) override { return std::nullopt; }
    std::uint32_t processId() override { return system().processId(); }
    std::uint64_t millisecondCounter() override { return system().millisecondCounter(); }
    std::optional<std::u16string> utf8ToUtf16(std::string_view bytes) override { return system().utf8ToUtf16(bytes); }
    std::optional<std::string> utf16ToUtf8(std::u16string_view text) override { return system().utf16ToUtf8(text); }
    std::uint16_t userInterfaceLanguage() override { return system().userInterfaceLanguage(); }
    bool highContrast() override { return system().highContrast(); }

private:
    class MemoryFile final : public platform::NewFile {
    public:
        explicit MemoryFile(std::string& bytes) : bytes_(bytes) {}
        bool writeAll(std::string_view bytes) override {
            bytes_.append(bytes);
            return true;
        }
        bool flush() override { return true; }
        void close() override {}

    private:
        std::string& bytes_;
    };

    static platform::Platform& system() { return platform::systemPlatform(); }
    std::string pending_;
};

// The parts list's selection, as the window keeps it: set by a refresh (the
// row it asks for, clamped) and by the user's clicks.
int& selectedRow() {
    static int row = -1;
    return row;
}

// The search the last refresh asked for and nobody has answered yet.
std::optional<BestSearchRequest>& pendingSearch() {
    static std::optional<BestSearchRequest> request;
    return request;
}

// What the window's refresh does here: the selection it leaves, and the
// search of a new document (which replaces one not yet answered, as the
// worker's pending request is replaced).
void refreshed(int requested) {
    const DocumentState& state = documentState();
    const auto row = rowToSelect(requested, state.currentDocument.rows.size());
    selectedRow() = row ? static_cast<int>(*row) : -1;
    if (std::optional<BestSearchRequest> request = documentShown(planChoice(), state)) pendingSearch() = request;
}

// The plan choice once the search of the document shown has answered.
const PlanChoice& answeredChoice() {
    if (std::optional<BestSearchRequest> request = std::exchange(pendingSearch(), std::nullopt)) {
        acceptAnswer(planChoice(), searchBestPlan(*request));
    }
    return planChoice();
}

const CutReport& shownPlanReport() { return shownReport(answeredChoice(), documentState()); }

void writeColour(JsonWriter& json, const Colour& colour) { json.numbers({colour.red, colour.green, colour.blue}); }

void writeRect(JsonWriter& json, const DeviceRect& rect) {
    json.numbers({rect.left, rect.top, rect.right, rect.bottom});
}

template <typename Cells>
void writeTable(JsonWriter& json, const std::vector<Cells>& rows) {
    json.beginArray();
    for (const Cells& row : rows) json.stringArray(row);
    json.endArray();
}

const char* fontRoleName(FontRole role) {
    switch (role) {
        case FontRole::body:
            return "body";
        case FontRole::strong:
            return "strong";
        case FontRole::small:
            return "small";
        case FontRole::title:
            return "title";
        case FontRole::value:
            return "value";
    }
    return "?";
}

// --- operations ---------------------------------------------------------------

// An object of names and their numbers.
void writeNumbers(JsonWriter& json, std::string_view name, std::initializer_list<std::pair<const char*, int>> numbers) {
    json.key(name);
    json.beginObject();
    for (const auto& [key, number] : numbers) json.member(key, number);
    json.endObject();
}

void writeConstants(JsonWriter& json) {
    writeNumbers(json, "commands",
                 {{"new", newDocumentCommand},
                  {"open", openCommand},
                  {"save", saveCommand},
                  {"export", exportCsvCommand},
                  {"example", exampleCommand},
                  {"add", addRowCommand},
                  {"edit", editRowCommand},
                  {"delete", deleteRowCommand},
                  {"stock", stockAndKerfCommand},
                  {"language", languageCommand},
                  {"fewest", fewestBarsCommand}});
    writeNumbers(json, "controls",
                 {{"languageBox", languageBoxId},
                  {"partsList", partsListId},
                  {"resultList", resultListId},
                  {"firstField", firstFieldId},
                  {"firstLabel", firstLabelId},
                  {"hint", hintId},
                  {"apply", applyId},
                  {"cancel", cancelId}});
    writeNumbers(json, "languageIds", {{"russian", russian}, {"kazakh", kazakh}, {"english", english}});
    writeNumbers(json, "answers",
                 {{"ok", static_cast<int>(Answer::ok)},
                  {"cancel", static_cast<int>(Answer::cancel)},
                  {"yes", static_cast<int>(Answer::yes)},
                  {"no", static_cast<int>(Answer::no)}});

    // The fonts by role, in the order of their index (gui_driver's text-width).
    json.key("fonts");
    json.beginArray();
    for (std::size_t role = 0; role < fontRoleCount; ++role) json.value(fontRoleName(static_cast<FontRole>(role)));
    json.endArray();

    // The main window's children in creation order, which is the Tab order.
    json.key("children");
    json.beginArray();
    for (const ControlSpec& child : childControls) {
        json.beginObject();
        json.member("id", child.id);
        json.member("class", child.className);
        json.endObject();
    }
    json.endArray();

    json.key("catalog");
    json.beginObject();
    for (const auto& [key, texts] : messageCatalog()) {
        json.key(key);
        json.beginArray();
        for (const std::u16string& text : texts) json.value(std::u16string_view(text));
        json.endArray();
    }
    json.endObject();

    json.key("languages");
    json.beginArray();
    for (const LanguageRecord& record : languageRecords()) {
        json.beginObject();
        json.member("windowTitle", record.windowTitle);
        json.member("resultHeading", record.resultHeading);
        json.member("tableName", record.tableName);
        json.key("inputColumns");
        json.stringArray(record.inputColumns);
        json.key("resultColumns");
        json.stringArray(record.resultColumns);
        json.key("totalLabels");
        json.stringArray(record.totalLabels);
        json.member("sampleDocument", record.sampleDocument);
        // The buttons' access letters, by command id.
        json.key("accessKeys");
        json.beginObject();
        const auto language = static_cast<UiLanguage>(&record - languageRecords().data());
        for (const ControlSpec& child : childControls) {
            if (const std::optional<char16_t> letter = buttonAccessKey(child.id, language)) {
                json.member(std::to_string(child.id), std::u16string(1, *letter));
            }
        }
        json.endObject();
        json.endObject();
    }
    json.endArray();

    json.key("languageBoxItems");
    json.beginArray();
    for (const std::u16string_view item : languageBoxItems) json.value(item);
    json.endArray();
    json.member("titleSuffix", titleSuffix);
    json.member("separator", separator);

    json.key("palette");
    json.beginObject();
    const std::pair<const char*, Colour> colours[] = {
        {"page", palette::page},
        {"deepGreen", palette::deepGreen},
        {"accentGreen", palette::accentGreen},
        {"ink", palette::ink},
        {"mutedInk", palette::mutedInk},
        {"mintCard", palette::mintCard},
        {"softStrip", palette::softStrip},
        {"rule", palette::rule},
        {"headerHint", palette::headerHint},
        {"tableHint", palette::tableHint},
        {"changedAmber", palette::changedAmber},
        {"white", palette::white},
        {"zebra", palette::zebra},
        {"selectedRow", palette::selectedRow},
        {"selectedRowIdle", palette::selectedRowIdle},
        {"track", palette::track},
        {"plainBorder", palette::plainBorder},
        {"disabledFill", palette::disabledFill},
        {"disabledText", palette::disabledText},
        {"deleteRed", palette::deleteRed},
    };
    for (const auto& [name, colour] : colours) {
        json.key(name);
        writeColour(json, colour);
    }
    json.endObject();

    // The background of a selected row, in the list with the focus and in
    // one without it.
    json.key("selection");
    json.beginObject();
    json.key("focused");
    writeColour(json, rowColours(specifiedPalette(), 0, RowSelection::focused).background);
    json.key("unfocused");
    writeColour(json, rowColours(specifiedPalette(), 0, RowSelection::unfocused).background);
    json.endObject();

    json.key("limits");
    json.beginObject();
    json.member("rows", static_cast<std::int64_t>(maxPieceRows));
    json.member("nameUnits", static_cast<std::int64_t>(maxNameUnits));
    json.key("fieldTextLimits");
    json.beginArray();
    for (std::size_t i = 0; i < pieceFieldCount; ++i) json.value(fieldTextLimit(i));
    json.endArray();
    json.endObject();
}

void writeScreen(JsonWriter& json, int width, int height, int screenDpi) {
    const std::int32_t uiDpi = computeUiDpi(screenDpi, width, height);
    const WindowPlacement place = placeMainWindow(DeviceRect{0, 0, width, height}, uiDpi);
    const DeviceSize minimum = minimumTrackSize(uiDpi, DeviceRect{0, 0, width, height});
    json.member("uiDpi", uiDpi);
    json.key("placement");
    json.numbers({place.x, place.y, place.width, place.height});
    json.key("minimumTrackSize");
    json.numbers({minimum.width, minimum.height});
}

void writeView(JsonWriter& json) {
    const DocumentState& state = documentState();
    const CutDocument& document = state.currentDocument;
    json.member("language", currentLanguage());
    json.member("title", composeTitle(state));
    json.key("partsHeaders");
    json.stringArray(partsColumns());
    json.key("resultHeaders");
    json.stringArray(resultColumns());
    json.key("parts");
    writeTable(json, listCells(document.rows, false, currentLanguage()));
    const PlanChoice& choice = answeredChoice();
    const CutReport& shown = shownReport(choice, state);
    json.key("bars");
    writeTable(json, resultListCells(shown.barRows, document.stockText, currentLanguage()));
    json.member("selected", selectedRow());
    // The plan shown and what the window says of it.
    json.member("fewestBars", choice.fewestBars);
    json.member("showsBest", showsBestPlan(choice, state));
    json.member("hint", planHint(choice, state));
    json.member("note", planNote(choice, state).value_or(u""));
    json.member("menuItem", fewestBarsMenuText());
    json.member("firstFitBars", static_cast<std::int64_t>(state.currentReport.barRows.size()));
    json.member("bestBars", static_cast<std::int64_t>(choice.best ? choice.best->bars() : 0));
    json.member("lowerBound", static_cast<std::int64_t>(choice.best ? choice.best->lowerBound : 0));

    // The buttons and the language box: the five the refresh sets, and the
    // rest, which nothing ever disables.
    const auto states = commandStates(document.rows.size(), selectedRow());
    json.key("enabled");
    json.beginObject();
    for (const ControlSpec& child : childControls) {
        if (child.id == partsListId || child.id == resultListId) continue;
        bool enabled = true;
        for (const CommandState& command : states)
            if (command.id == child.id) enabled = command.enabled;
        json.key(std::to_string(child.id));
        json.value(enabled);
    }
    json.endObject();
    json.key("captions");
    json.beginObject();
    for (const ButtonCaption& button : buttonCaptions(document)) {
        json.key(std::to_string(button.id));
        json.value(std::u16string_view(button.caption));
    }
    json.endObject();
    // The buttons' tooltips: the caption and its shortcut.
    json.key("buttonTips");
    json.beginObject();
    for (const ButtonCaption& button : buttonCaptions(document)) {
        json.key(std::to_string(button.id));
        json.value(std::u16string_view(buttonTipText(button.id, button.caption)));
    }
    json.endObject();

    const StatusBand status = statusBandText(state);
    json.member("status", status.text);
    json.member("statusAmber", status.amber);
    json.member("changed", state.documentChanged);
    json.member("sample", state.showingSample);
    json.member("path", state.currentPath);

    json.member("stock", document.stockText);
    json.member("kerf", document.kerfText);
    json.key("rows");
    json.beginArray();
    for (const PieceRow& row : document.rows) json.stringArray(row.cells);
    json.endArray();
    json.key("barCells");
    writeTable(json, shown.barRows);
    json.key("totals");
    json.stringArray(shown.totals);
    json.member("tsv", hexOf(documentToText(document)));
    json.member("csv", hexOf(reportToCsv(shown)));
}

CommandAction editorAction(std::string_view name) {
    if (name == "add") return CommandAction::addRow;
    if (name == "edit") return CommandAction::editRow;
    if (name == "stock") return CommandAction::stockAndKerf;
    throw Fault("editor: add, edit or stock");
}

// The request the window's Add, Edit or stock button opens the editor with,
// from the same rules as the dispatcher's: none when it opens nothing.
std::optional<RowEditRequest> editorRequest(std::string_view command) {
    const auto call = rowEditorCall(editorAction(command), selectedRow());
    if (!call) return std::nullopt;
    return makeRowEditRequest(call->row, call->stockMode);
}

void writeEditor(JsonWriter& json, std::string_view command) {
    const std::optional<RowEditRequest> request = editorRequest(command);
    json.member("opens", request.has_value());
    if (!request) return;
    json.member("title", request->title);
    json.key("labels");
    json.stringArray(request->labels);
    json.key("values");
    json.beginArray();
    for (const std::string& value : request->values) json.value(std::u16string_view(toWide(value)));
    json.endArray();
    json.member("hint", request->hint);
    // The controls Tab stops at, in creation order (which is the Tab order).
    json.key("tabOrder");
    json.beginArray();
    for (const ControlSpec& control : rowEditorLayout(*request).controls)
        if ((control.style & dialog_win32::wsTabStop) != 0) json.value(control.id);
    json.endArray();
}

FileDialogMode dialogMode(std::string_view name) {
    if (name == "open") return FileDialogMode::open;
    if (name == "save") return FileDialogMode::save;
    if (name == "export") return FileDialogMode::exportCsv;
    throw Fault("file-dialog: open, save or export");
}

void writeQuestion(JsonWriter& json, const std::optional<Question>& question) {
    json.member("asks", question.has_value());
    if (!question) return;
    json.member("text", question->text);
    json.member("style", static_cast<std::int64_t>(question->style));
}

// The colours the window paints with: its own look unless a high-contrast
// operation said otherwise.
Palette& paintPalette() {
    static Palette colours = specifiedPalette();
    return colours;
}

Colour colourArgument(std::string_view text) {
    const std::vector<std::string> parts = splitFields(std::string(text), ',');
    if (parts.size() != 3) throw Fault("a colour is R,G,B");
    int channel[3] = {};
    for (int i = 0; i < 3; ++i) {
        channel[i] = integer(parts[static_cast<std::size_t>(i)]);
        if (channel[i] < 0 || channel[i] > 255) throw Fault("a colour channel is 0 to 255");
    }
    return Colour{static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                  static_cast<std::uint8_t>(channel[2])};
}

RowSelection selectionArgument(std::string_view text) {
    if (text == "none") return RowSelection::none;
    if (text == "unfocused") return RowSelection::unfocused;
    if (text == "focused") return RowSelection::focused;
    throw Fault("a row selection is none, unfocused or focused");
}

void writeFills(JsonWriter& json, const std::vector<DeviceFill>& fills) {
    json.key("fills");
    json.beginArray();
    for (const DeviceFill& fill : fills) {
        json.beginObject();
        json.key("rect");
        writeRect(json, fill.rect);
        json.key("colour");
        writeColour(json, fill.colour);
        json.endObject();
    }
    json.endArray();
}

void writeButton(JsonWriter& json, int id, int state, int dpi, const DeviceRect& item) {
    const ButtonLook look = buttonLook(paintPalette(), id, static_cast<std::uint32_t>(state));
    const ButtonRects rects = buttonRects(item, dpi);
    for (const auto& [name, colour] : {std::pair<const char*, Colour>{"fill", look.fill},
                                       {"caption", look.caption},
                                       {"border", look.border},
                                       {"focus", look.focus}}) {
        json.key(name);
        writeColour(json, colour);
    }
    json.key("inner");
    writeRect(json, rects.inner);
    json.member("thickness", rects.focusThickness);
    writeFills(json,
               look.drawFocus ? frameFills(rects.focus, rects.focusThickness, look.focus) : std::vector<DeviceFill>{});
}

void writePaint(JsonWriter& json, int clientRight, int clientBottom, int dpi) {
    const MainLayout layout = layoutForClientArea(clientRight, clientBottom, dpi);
    json.key("logicalClient");
    json.numbers({layout.clientWidth, layout.clientHeight});
    json.key("controls");
    json.beginArray();
    for (const ControlBox& control : layout.controls) {
        const DeviceBox box = toDeviceBox(control.box, dpi);
        json.beginObject();
        json.member("id", control.id);
        json.key("rect");
        writeRect(json, DeviceRect{box.x, box.y, box.x + box.width, box.y + box.height});
        json.endObject();
    }
    json.endArray();

    const PaintInputs inputs{layout.clientWidth, layout.clientHeight, layout.resultTop, documentState(), dpi,
                             &answeredChoice(),  paintPalette()};
    json.key("items");
    json.beginArray();
    for (const PaintItem& item : windowPaintPlan(inputs)) {
        json.beginObject();
        if (const auto* fill = std::get_if<FillItem>(&item)) {
            json.member("kind", "fill");
            json.key("rect");
            writeRect(json, toDeviceRect(fill->box, dpi));
            json.key("colour");
            writeColour(json, fill->colour);
        } else if (const auto* text = std::get_if<TextItem>(&item)) {
            json.member("kind", "text");
            json.key("rect");
            writeRect(json, toDeviceRect(text->box, dpi));
            json.key("colour");
            writeColour(json, text->colour);
            json.member("text", text->text);
            json.member("font", fontRoleName(text->font));
            json.member("align", text->alignment == TextAlignment::right    ? "right"
                                 : text->alignment == TextAlignment::centre ? "centre"
                                                                            : "left");
        } else if (const auto* icon = std::get_if<IconItem>(&item)) {
            json.member("kind", "icon");
            json.key("rect");
            writeRect(json, DeviceRect{icon->x, icon->y, icon->x + icon->size, icon->y + icon->size});
        }
        json.endObject();
    }
    json.endArray();

    json.key("rowBackgrounds");
    json.beginArray();
    const std::size_t rows = std::max(documentState().currentDocument.rows.size(), shownPlanReport().barRows.size());
    for (std::size_t i = 0; i < rows; ++i) writeColour(json, rowColours(paintPalette(), i).background);
    json.endArray();
}

// The children of the client area as the window's accessible object lists
// them (child id = place + 1): a text with its role, name, value and box in
// device pixels of the client area, or a control by its id.
void writeAccessible(JsonWriter& json, int clientRight, int clientBottom, int dpi) {
    const MainLayout layout = layoutForClientArea(clientRight, clientBottom, dpi);
    const PaintInputs inputs{layout.clientWidth, layout.clientHeight, layout.resultTop, documentState(), dpi,
                             &answeredChoice()};
    const std::vector<AccessibleText> texts = accessibleTexts(inputs);
    json.key("children");
    json.beginArray();
    for (const AccessibleChild& child :
         readingOrder(texts, std::vector<ControlBox>(layout.controls.begin(), layout.controls.end()))) {
        json.beginObject();
        if (child.isControl) {
            json.member("control", child.controlId);
        } else {
            const AccessibleText& text = texts[child.text];
            json.member("role", text.role == AccessibleRole::statusBar ? "statusBar" : "staticText");
            json.member("name", text.name);
            json.member("value", text.value);
            json.key("rect");
            writeRect(json, toDeviceRect(text.box, dpi));
        }
        json.endObject();
    }
    json.endArray();
    json.key("controlNames");
    json.beginObject();
    for (const ControlName& control : accessibleControlNames()) json.member(std::to_string(control.id), control.name);
    json.endObject();
}

const char* pagePartName(print::PagePart part) {
    switch (part) {
        case print::PagePart::heading:
            return "heading";
        case print::PagePart::totals:
            return "totals";
        case print::PagePart::partsList:
            return "partsList";
        case print::PagePart::cutList:
            return "cutList";
        case print::PagePart::pieceBox:
            return "pieceBox";
        case print::PagePart::offcutBox:
            return "offcutBox";
        case print::PagePart::barLabel:
            return "barLabel";
        case print::PagePart::hatch:
            return "hatch";
    }
    return "?";
}

const char* printFontName(print::PrintFont font) {
    switch (font) {
        case print::PrintFont::title:
            return "title";
        case print::PrintFont::heading:
            return "heading";
        case print::PrintFont::body:
            return "body";
        case print::PrintFont::label:
            return "label";
    }
    return "?";
}

void writePageRect(JsonWriter& json, const print::PageRect& rect) {
    json.numbers({rect.left, rect.top, rect.right, rect.bottom});
}

// The pages as Print makes them of the plan shown: the same inputs, from
// the same state, as the shell gives the page plan.
void writePrintPages(JsonWriter& json, const print::PageSetup& setup, int year, int month, int day) {
    const DocumentState& state = documentState();
    const PlanChoice& choice = answeredChoice();
    const print::PrintInputs inputs = print::printInputs(choice, state, year, month, day);
    json.member("documentName", print::printedDocumentName(state));
    json.member("planText", inputs.planText);
    json.member("date", inputs.dateText);
    json.key("pages");
    json.beginArray();
    for (const print::Page& page : print::pagePlan(setup, inputs)) {
        json.beginArray();
        for (const print::PageItem& item : page.items) {
            json.beginObject();
            json.member("part", pagePartName(item.part));
            if (const auto* text = std::get_if<print::PageText>(&item.shape)) {
                json.member("kind", "text");
                json.key("box");
                writePageRect(json, text->box);
                json.member("text", text->text);
                json.member("font", printFontName(text->font));
                json.member("align", text->alignment == print::PageAlignment::right    ? "right"
                                     : text->alignment == print::PageAlignment::centre ? "centre"
                                                                                       : "left");
            } else if (const auto* fill = std::get_if<print::PageFill>(&item.shape)) {
                json.member("kind", "fill");
                json.key("box");
                writePageRect(json, fill->box);
                json.member("black", fill->black);
            } else if (const auto* line = std::get_if<print::PageLine>(&item.shape)) {
                json.member("kind", "line");
                json.key("line");
                json.numbers({line->x1, line->y1, line->x2, line->y2});
                json.member("width", line->width);
            }
            json.endObject();
        }
        json.endArray();
    }
    json.endArray();
}

// Every text the plan switch can paint in the current language, whatever
// document is open: a best plan of `bars` bars against first fit's one more,
// proven or with a bound one below.
void writePlanTexts(JsonWriter& json, int bars) {
    if (bars < 2) throw Fault("plan-texts: at least 2 bars");
    DocumentState state;
    state.currentDocument.rows.push_back(PieceRow{{"A", "1", "1"}});
    state.currentReport.barRows.assign(static_cast<std::size_t>(bars) + 1, {"1", "A", "1", "1"});
    BestPlan best;
    best.report.barRows.assign(static_cast<std::size_t>(bars), {"1", "A", "1", "1"});
    best.lowerBound = static_cast<std::uint64_t>(bars);
    PlanChoice choice;
    choice.answered = true;
    choice.best = best;
    json.member("notice", planNote(choice, state).value_or(u""));
    choice.fewestBars = true;
    json.member("fewest", planNote(choice, state).value_or(u""));
    json.member("proven", planHint(choice, state));
    choice.best->lowerBound = static_cast<std::uint64_t>(bars - 1);
    json.member("bound", planHint(choice, state));
    choice.answered = false;
    json.member("searching", planNote(choice, state).value_or(u""));
    json.member("firstFit", planHint(choice, state));
    json.member("usage", localText("usage"));
}

void writeBar(JsonWriter& json, int row, int dpi, const DeviceRect& cell, RowSelection selection) {
    const DocumentState& state = documentState();
    const auto& bars = shownPlanReport().barRows;
    if (row < 0 || static_cast<std::size_t>(row) >= bars.size() || bars[static_cast<std::size_t>(row)].size() < 3)
        throw Fault("bar: no such bar row");
    const UtilisationPaint paint =
        paintUtilisationCell(paintPalette(), cell, dpi, static_cast<std::size_t>(row), state.currentDocument.stockText,
                             bars[static_cast<std::size_t>(row)][2], selection);
    writeFills(json, paint.fills);
}

UiLanguage languageArgument(std::string_view text) {
    const int language = integer(text);
    if (language < russian || language > english) throw Fault("language: 0, 1 or 2");
    return language;
}

const std::string& field(const std::vector<std::string>& fields, std::size_t index) {
    if (index >= fields.size()) throw Fault("missing field " + std::to_string(index) + " of " + fields[0]);
    return fields[index];
}

void runOperation(JsonWriter& json, const std::vector<std::string>& fields) {
    const std::string& name = fields[0];
    DocumentState& state = documentState();
    if (name == "constants") {
        writeConstants(json);
    } else if (name == "screen") {
        writeScreen(json, integer(field(fields, 1)), integer(field(fields, 2)), integer(field(fields, 3)));
    } else if (name == "start") {
        setCurrentLanguage(languageArgument(field(fields, 1)));
        replaceDocument(currentRecord().sampleDocument, u"", true);
    } else if (name == "start-system") {
        // The language start-up picks for a system's interface language.
        setCurrentLanguage(chooseLanguage(static_cast<std::uint16_t>(std::stoi(field(fields, 1), nullptr, 0))));
        replaceDocument(currentRecord().sampleDocument, u"", true);
    } else if (name == "open") {
        replaceDocument(bytesOfHex(field(fields, 1)), toWide(field(fields, 2)), false);
    } else if (name == "new") {
        replaceDocument("", u"", false);
    } else if (name == "example") {
        replaceDocument(currentRecord().sampleDocument, u"", true);
    } else if (name == "language") {
        switchLanguage(languageArgument(field(fields, 1)), state);
        // The window refreshes with the selection it has.
        refreshed(selectedRow());
    } else if (name == "fewest") {
        planChoice().fewestBars = !planChoice().fewestBars;
    } else if (name == "select") {
        const int row = integer(field(fields, 1));
        if (row < -1 || row >= static_cast<int>(state.currentDocument.rows.size())) throw Fault("select: no such row");
        selectedRow() = row;
    } else if (name == "editor") {
        writeEditor(json, field(fields, 1));
    } else if (name == "apply") {
        const std::optional<RowEditRequest> request = editorRequest(field(fields, 1));
        if (!request) throw Fault("apply: the editor does not open");
        std::vector<std::u16string> texts;
        for (std::size_t i = 2; i < fields.size(); ++i) texts.push_back(toWide(fields[i]));
        commitRowEdit(*request, texts);
    } else if (name == "delete-question") {
        writeQuestion(json, deleteQuestion(state.currentDocument, selectedRow()));
    } else if (name == "delete") {
        const bool deleted = deleteSelectedRowWith(selectedRow(), [](const Question&) { return Answer::yes; });
        json.member("deleted", deleted);
    } else if (name == "discard-question") {
        writeQuestion(json, discardQuestionBox(discardQuestion(state)));
    } else if (name == "file-dialog") {
        const FileDialogSetup setup = fileDialogSetup(dialogMode(field(fields, 1)), state.currentPath);
        json.member("title", setup.title);
        json.member("initialFileName", setup.initialFileName);
        json.member("filterName", setup.filterName);
    } else if (name == "save" || name == "export") {
        CapturingPlatform capture;
        platform::installPlatform(&capture);
        const std::u16string path = toWide(field(fields, 1));
        try {
            const SaveExportOutcome outcome = saveOrExportWith(
                name == "save" ? FileDialogMode::save : FileDialogMode::exportCsv, state,
                [&](const FileDialogSetup&) { return path; }, shownPlanReport());
            platform::installPlatform(nullptr);
            json.member("written", outcome.written);
            json.member("bytes", hexOf(capture.written));
        } catch (...) {
            platform::installPlatform(nullptr);
            throw;
        }
    } else if (name == "view") {
        writeView(json);
    } else if (name == "paint") {
        writePaint(json, integer(field(fields, 1)), integer(field(fields, 2)), integer(field(fields, 3)));
    } else if (name == "accessible") {
        writeAccessible(json, integer(field(fields, 1)), integer(field(fields, 2)), integer(field(fields, 3)));
    } else if (name == "print-pages") {
        int numbers[11] = {};
        for (std::size_t i = 0; i < 11; ++i) numbers[i] = integer(field(fields, i + 1));
        const print::PageSetup setup{numbers[0], numbers[1], numbers[2], numbers[3],
                                     numbers[4], numbers[5], numbers[6], numbers[7]};
        writePrintPages(json, setup, numbers[8], numbers[9], numbers[10]);
    } else if (name == "plan-texts") {
        writePlanTexts(json, integer(field(fields, 1)));
    } else if (name == "bar") {
        writeBar(json, integer(field(fields, 1)), integer(field(fields, 2)),
                 DeviceRect{integer(field(fields, 3)), integer(field(fields, 4)), integer(field(fields, 5)),
                            integer(field(fields, 6))},
                 fields.size() > 7 ? selectionArgument(fields[7]) : RowSelection::none);
    } else if (name == "high-contrast") {
        if (fields.size() != 8) throw Fault("high-contrast: seven colours");
        const SystemColours system{colourArgument(fields[1]), colourArgument(fields[2]), colourArgument(fields[3]),
                                   colourArgument(fields[4]), colourArgument(fields[5]), colourArgument(fields[6]),
                                   colourArgument(fields[7])};
        paintPalette() = paletteFor(true, system);
    } else if (name == "normal-contrast") {
        paintPalette() = specifiedPalette();
    } else if (name == "button") {
        writeButton(json, integer(field(fields, 1)), integer(field(fields, 2)), integer(field(fields, 3)),
                    DeviceRect{integer(field(fields, 4)), integer(field(fields, 5)), integer(field(fields, 6)),
                               integer(field(fields, 7))});
    } else if (name == "list-cue") {
        const DeviceRect area{integer(field(fields, 2)), integer(field(fields, 3)), integer(field(fields, 4)),
                              integer(field(fields, 5))};
        writeFills(json, emptyListCueFills(paintPalette(), area, integer(field(fields, 1)), field(fields, 6) == "1",
                                           static_cast<std::size_t>(integer(field(fields, 7)))));
    } else if (name == "row-cue") {
        const DeviceRect row{integer(field(fields, 2)), integer(field(fields, 3)), integer(field(fields, 4)),
                             integer(field(fields, 5))};
        writeFills(json, rowCueFills(paintPalette(), row, integer(field(fields, 1)),
                                     selectionArgument(field(fields, 6)), field(fields, 7) == "1"));
    } else {
        throw Fault("unknown operation " + name);
    }
}

std::vector<std::vector<std::string>> parseRequest(const std::string& text) {
    std::vector<std::vector<std::string>> operations;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        operations.push_back(splitFields(line, '\t'));
    }
    return operations;
}

int run(const char* requestPath, const char* outPath) {
    // The answer file is made first: a harness that finds none afterwards
    // knows that this program never ran.
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "gui_facts: cannot make %s\n", outPath);
        return 2;
    }
    std::ifstream in(requestPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gui_facts: cannot read %s\n", requestPath);
        return 2;
    }
    const std::string request((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    setRefreshHook(refreshed);

    JsonWriter json;
    int status = 0;
    json.beginObject();
    json.key("results");
    json.beginArray();
    for (const std::vector<std::string>& operation : parseRequest(request)) {
        json.beginObject();
        json.member("op", operation[0]);
        // An operation's output goes to a writer of its own, so that one
        // that fails half-way leaves no half-written value behind.
        JsonWriter body;
        body.beginObject();
        try {
            runOperation(body, operation);
            body.endObject();
            const std::string& text = body.text();
            json.member("ok", true);
            json.key("result");
            json.raw(text);
        } catch (const MessageError& error) {
            json.member("ok", false);
            json.member("error", error.text());
        } catch (const std::exception& error) {
            json.member("ok", false);
            json.member("fault", error.what());
            status = 1;
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();

    out << json.text() << '\n';
    out.close();
    if (!out) {
        std::fprintf(stderr, "gui_facts: cannot write %s\n", outPath);
        return 2;
    }
    return status;
}

}  // namespace

}  // namespace kelmocut::gui

int main(int argc, char** argv) {
    if (argc != 4 || std::string_view(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: gui_facts --out OUT REQUEST\n");
        return 2;
    }
    return kelmocut::gui::run(argv[3], argv[2]);
}
