#include "cli_app.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "csv_export.hpp"
#include "cut_search_stats.hpp"
#include "digit_grouping.hpp"
#include "display_width.hpp"
#include "kelmocut_version.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "platform.hpp"
#include "save_export_rules.hpp"
#include "text_conversion.hpp"
#include "tsv_file.hpp"
#include "ui_language.hpp"

namespace kelmocut::cli {

namespace {

constexpr std::string_view usageText =
    "Usage: kelmocut [--lang ru|kk|en] [--csv OUT.csv] [--report]\n"
    "                [--best [--stats]] FILE.tsv\n"
    "       kelmocut [--lang ru|kk|en] --bound FILE.tsv\n"
    "       kelmocut --help | --version\n"
    "\n"
    "Computes the cutting plan of a KelmoCut TSV document and prints it.\n"
    "A FILE.tsv of \"-\" reads the document from standard input (up to 2 MiB).\n"
    "The plan is the first-fit one the window shows, unless --best is given.\n"
    "\n"
    "  --lang ru|kk|en  language of captions and messages; without it the\n"
    "                   system's interface language decides (Kazakh or Russian)\n"
    "  --csv OUT.csv    also write the plan as a CSV report to OUT.csv\n"
    "  --report         print the engine's report text instead of the table\n"
    "  --best           print, export or report the plan with the fewest bars\n"
    "                   the engine finds instead of the first-fit one; the\n"
    "                   table then ends with \"bars N, first fit N, lower bound N\",\n"
    "                   and \", optimal\" when no plan can have fewer bars\n"
    "  --stats          with --best, also print how the search went on standard\n"
    "                   error, after the plan: the steps of each phase, which\n"
    "                   one found the plan and which the bound (for developers)\n"
    "  --bound          print only the lower bound: a number of bars that no\n"
    "                   plan of the document can go below\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 a file or the document was refused, 2 usage error.\n";

constexpr std::string_view versionText = "kelmocut " KELMOCUT_VERSION "\n";

// Result columns: bar number, parts, used length, offcut. The parts are the
// only text; the two lengths are grouped as the window shows them, the bar
// number is not.
constexpr std::array<bool, 4> columnIsNumber{true, false, true, true};
constexpr std::size_t firstGroupedColumn = 2;

// Puts the interface language back when a run ends, however it ends, so a
// caller (or the next test) finds it as it was.
class LanguageRestorer {
public:
    LanguageRestorer() : previous_(currentLanguage()) {}
    ~LanguageRestorer() { setCurrentLanguage(previous_); }
    LanguageRestorer(const LanguageRestorer&) = delete;
    LanguageRestorer& operator=(const LanguageRestorer&) = delete;

private:
    UiLanguage previous_;
};

struct Options {
    std::optional<UiLanguage> language;
    std::optional<std::u16string> csvPath;
    bool report = false;
    bool best = false;
    bool bound = false;
    bool stats = false;
    std::vector<std::u16string> files;
};

// The outcome of reading the command line: options to run with, a text to
// print and leave with, or a usage error with its reason.
struct ParsedCommandLine {
    enum class Kind { run, help, version, usageError } kind = Kind::run;
    Options options;
    std::string reason;
};

std::optional<UiLanguage> languageNamed(std::u16string_view name) {
    if (name == u"ru") return russian;
    if (name == u"kk") return kazakh;
    if (name == u"en") return english;
    return std::nullopt;
}

// An argument for a diagnostic line; an argument that is not valid UTF-16
// (possible on Windows) is left out rather than failing the diagnostic.
std::string quoted(std::u16string_view argument) {
    try {
        return "\"" + toUtf8(argument) + "\"";
    } catch (const MessageError&) {
        return "(not valid text)";
    }
}

ParsedCommandLine usageError(std::string reason) {
    ParsedCommandLine parsed;
    parsed.kind = ParsedCommandLine::Kind::usageError;
    parsed.reason = std::move(reason);
    return parsed;
}

ParsedCommandLine parseCommandLine(const std::vector<std::u16string>& arguments) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        if (optionsEnded || argument == u"-" || !argument.starts_with(u'-')) {
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (argument == u"--help") {
            parsed.kind = ParsedCommandLine::Kind::help;
            return parsed;
        }
        if (argument == u"--version") {
            parsed.kind = ParsedCommandLine::Kind::version;
            return parsed;
        }
        if (argument == u"--report") {
            options.report = true;
            continue;
        }
        if (argument == u"--best") {
            options.best = true;
            continue;
        }
        if (argument == u"--bound") {
            options.bound = true;
            continue;
        }
        if (argument == u"--stats") {
            options.stats = true;
            continue;
        }

        // The two options with a value take it as the next argument or after "=".
        const std::size_t equals = argument.find(u'=');
        const std::u16string_view name = argument.substr(0, equals);
        if (name != u"--lang" && name != u"--csv") return usageError("unknown option " + quoted(argument));
        std::u16string_view value;
        if (equals != std::u16string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return usageError(quoted(name) + " needs a value");
        }

        if (name == u"--lang") {
            if (options.language) return usageError("\"--lang\" given twice");
            options.language = languageNamed(value);
            if (!options.language) return usageError("\"--lang\" takes ru, kk or en, not " + quoted(value));
        } else {
            if (options.csvPath) return usageError("\"--csv\" given twice");
            if (value.empty()) return usageError("\"--csv\" needs a file name");
            options.csvPath = std::u16string(value);
        }
    }
    if (options.bound && (options.report || options.best || options.csvPath)) {
        return usageError("\"--bound\" prints the bound alone, without \"--report\", \"--best\" or \"--csv\"");
    }
    if (options.stats && !options.best) {
        return usageError("\"--stats\" goes with \"--best\": it tells how its search went");
    }
    if (options.files.empty()) return usageError("no document named");
    if (options.files.size() > 1) return usageError("only one document can be planned at a time");
    return parsed;
}

// Standard input read like a file: the same 2 MiB bound, and nothing at all
// is a failure too. One byte beyond the bound is asked for to tell a document
// of exactly 2 MiB from a larger one without reading the rest.
std::string readStandardInput(PlannerStreams& streams) {
    const auto limit = static_cast<std::size_t>(maxFileBytes);
    std::optional<std::string> bytes = streams.readInput(limit + 1);
    if (!bytes || bytes->empty() || bytes->size() > limit) raiseMessage("read");
    return std::move(*bytes);
}

std::u16string spaces(std::size_t count) { return std::u16string(count, u' '); }

// Appends a cell padded to the column's width; a left-aligned cell at the
// end of its line gets no trailing spaces.
void appendCell(std::u16string& line, const std::u16string& cell, std::size_t width, bool rightAligned,
                bool lastInLine) {
    const std::size_t used = displayWidth(cell);
    const std::size_t padding = width > used ? width - used : 0;
    if (rightAligned) line += spaces(padding);
    line += cell;
    if (!rightAligned && !lastInLine) line += spaces(padding);
}

void writeErrorText(PlannerStreams& streams, const std::u16string& text) {
    try {
        streams.writeError(toUtf8(text) + "\n");
    } catch (...) {
        // A message that does not convert cannot be shown; the exit status still tells.
    }
}

// The CSV target follows the window's Export rule (a ".csv" name, in any
// letter case) and must not be the document itself: neither the same text
// nor, as far as the platform can tell, another name of the same file.
void checkCsvTarget(const std::u16string& csvPath, const std::u16string& source) {
    if (!commands::hasRequiredExtension(csvPath, commands::FileDialogMode::exportCsv)) raiseMessage("write");
    if (source == u"-") return;
    if (csvPath == source) raiseMessage("write");
    platform::Platform& system = platform::platform();
    const std::optional<platform::FileIdentity> target = system.identifyFile(csvPath);
    if (target && target == system.identifyFile(source)) raiseMessage("write");
}

// The engine's lower bound on the bars of a document that computeReport
// accepted, from the document's TSV text.
std::uint64_t lowerBound(const std::string& text) {
    const std::uint64_t bound = cut_lower_bound(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (bound == 0) raiseMessage("invalid");
    return bound;
}

int run(const Options& options, PlannerStreams& streams) {
    const std::u16string& source = options.files.front();
    if (options.csvPath) checkCsvTarget(*options.csvPath, source);
    const std::string bytes = source == u"-" ? readStandardInput(streams) : readWholeFile(source);
    const CutDocument document = parseDocumentText(bytes);
    // The first-fit plan checks the document for every mode, so each refuses
    // the same documents with the same messages.
    const CutReport firstFit = computeReport(document);
    const std::string documentText = documentToText(document);
    if (options.bound) {
        if (!streams.writeOutput(std::to_string(lowerBound(documentText)) + "\n")) raiseMessage("write");
        return exitSuccess;
    }
    // The best plan is searched for once: its report text gives both the
    // table and the raw report. A document without rows has the empty plan,
    // as computeReport gives it.
    const EngineEntry engine = options.best ? cut_best : cut_calculate;
    const bool searchBest = options.best && !document.rows.empty();
    const std::string engineText = options.report || searchBest ? runEngine(documentText, engine) : std::string();
    const CutReport report = searchBest ? parseReportText(engineText) : firstFit;

    // Everything is composed, and the CSV file written beside its target,
    // before standard output is written; the CSV file replaces its target
    // only once standard output has taken the whole text. So a failure
    // before that leaves both as they were.
    std::string output = options.report ? engineText : formatPlan(report);
    if (options.best && !options.report) {
        output += formatBestSummary(report.barRows.size(), firstFit.barRows.size(), lowerBound(documentText));
    }
    std::optional<PendingFileWrite> csv;
    if (options.csvPath) csv.emplace(*options.csvPath, reportToCsv(report));
    // The statistics are the search's that gave the plan above; they go to
    // standard error, so what scripts read is the same with them or without.
    std::string statsText;
    if (options.stats) {
        const std::optional<cut::SearchStats> stats = cut::best_search_stats(documentText);
        if (!stats) raiseMessage("invalid");
        statsText = cut::format_search_stats(*stats);
    }
    if (!streams.writeOutput(output)) raiseMessage("write");
    if (csv) csv->commit();
    if (options.stats) streams.writeError(statsText);
    return exitSuccess;
}

}  // namespace

std::string formatPlan(const CutReport& report) {
    const LanguageRecord& record = currentRecord();
    const UiLanguage language = currentLanguage();
    const std::size_t columnCount = record.resultColumns.size();

    // The header and every bar as UTF-16 cells, grouped where the window groups.
    std::vector<std::vector<std::u16string>> table{record.resultColumns};
    for (const std::vector<std::string>& bar : report.barRows) {
        std::vector<std::u16string> cells(columnCount);
        for (std::size_t j = 0; j < columnCount && j < bar.size(); ++j) {
            cells[j] = toWide(bar[j]);
            if (j >= firstGroupedColumn) cells[j] = groupDigits(cells[j], language);
        }
        table.push_back(std::move(cells));
    }
    std::vector<std::size_t> widths(columnCount, 0);
    for (const auto& cells : table) {
        for (std::size_t j = 0; j < columnCount; ++j) widths[j] = std::max(widths[j], displayWidth(cells[j]));
    }

    std::u16string text;
    for (const auto& cells : table) {
        for (std::size_t j = 0; j < columnCount; ++j) {
            if (j > 0) text += u"  ";
            const bool rightAligned = j < columnIsNumber.size() && columnIsNumber[j];
            appendCell(text, cells[j], widths[j], rightAligned, j + 1 == columnCount);
        }
        text += u'\n';
    }

    // The totals: captions left, values right, each pair on its own line.
    text += u'\n';
    const std::size_t totalCount = std::max(record.totalLabels.size(), report.totals.size());
    std::vector<std::u16string> labels(totalCount);
    std::vector<std::u16string> values(totalCount);
    std::size_t labelWidth = 0;
    std::size_t valueWidth = 0;
    for (std::size_t i = 0; i < totalCount; ++i) {
        if (i < record.totalLabels.size()) labels[i] = record.totalLabels[i];
        if (i < report.totals.size()) values[i] = groupDigits(toWide(report.totals[i]), language);
        labelWidth = std::max(labelWidth, displayWidth(labels[i]));
        valueWidth = std::max(valueWidth, displayWidth(values[i]));
    }
    for (std::size_t i = 0; i < totalCount; ++i) {
        appendCell(text, labels[i], labelWidth, false, false);
        text += u"  ";
        appendCell(text, values[i], valueWidth, true, true);
        text += u'\n';
    }
    return toUtf8(text);
}

std::string formatBestSummary(std::uint64_t bars, std::uint64_t firstFitBars, std::uint64_t lowerBound) {
    std::string line = "bars " + std::to_string(bars) + ", first fit " + std::to_string(firstFitBars) +
                       ", lower bound " + std::to_string(lowerBound);
    if (bars == lowerBound) line += ", optimal";
    return line + "\n";
}

int runPlanner(const std::vector<std::u16string>& arguments, PlannerStreams& streams) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    switch (parsed.kind) {
        case ParsedCommandLine::Kind::help:
            return streams.writeOutput(usageText) ? exitSuccess : exitFailure;
        case ParsedCommandLine::Kind::version:
            return streams.writeOutput(versionText) ? exitSuccess : exitFailure;
        case ParsedCommandLine::Kind::usageError:
            streams.writeError("kelmocut: " + parsed.reason + "\n\n");
            streams.writeError(usageText);
            return exitUsage;
        case ParsedCommandLine::Kind::run:
            break;
    }

    const LanguageRestorer restorer;
    // Anything without a text of its own is shown as the catalog's general
    // complaint, as the window does.
    int result = exitFailure;
    runShowingFailure(
        [&] {
            setCurrentLanguage(parsed.options.language ? *parsed.options.language
                                                       : chooseLanguage(platform::platform().userInterfaceLanguage()));
            result = run(parsed.options, streams);
        },
        [&](const std::u16string& text) { writeErrorText(streams, text); });
    return result;
}

int runPlannerUtf8(const std::vector<std::string>& arguments, PlannerStreams& streams) {
    std::vector<std::u16string> wide;
    wide.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        try {
            wide.push_back(toWide(argument));
        } catch (const MessageError&) {
            streams.writeError("kelmocut: an argument is not valid UTF-8\n\n");
            streams.writeError(usageText);
            return exitUsage;
        }
    }
    return runPlanner(wide, streams);
}

std::optional<std::string> readBoundedStream(std::FILE* stream, std::size_t maxBytes) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes - bytes.size());
        const std::size_t got = std::fread(buffer, 1, wanted, stream);
        bytes.append(buffer, got);
        if (got < wanted) break;
    }
    if (std::ferror(stream)) return std::nullopt;
    return bytes;
}

}  // namespace kelmocut::cli
