// Times printing a document on the default printer as KelmoCut prints it:
// the pages from the page plan for the printer's DC, then the program's own
// drawing and spooling of them (kelmocut::shell::printPages), from StartDocW
// to EndDoc, inside which Wine hands the job to the spooler.
//
//   print_timer --file PATH --out FILE
//
// PATH is a parts list (TSV) in Russian, the language the program starts in
// on most systems; the plan printed is first fit, as after a start. The DC is
// made with the printer's defaults, as the print dialog's is when nothing
// in it is changed. Times are in ms and go to --out as "name value" lines,
// never to standard output (under Wine a pipe stays open long after the end):
//   pages    the number of pages
//   plan     making the page plan
//   print    StartDocW to the end of EndDoc: every page drawn and the job
//            handed to the spooler
// A failure writes "failed REASON" instead. Exit code 0 on success, 1 on bad
// arguments, 2 when the document cannot be read or printed, 4 when the
// output cannot be written.
#include <windows.h>

#include <winspool.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_clock.hpp"
#include "command_line.hpp"
#include "current_document.hpp"
#include "message_catalog.hpp"
#include "ui_language.hpp"
#include "page_drawing.hpp"
#include "page_plan.hpp"
#include "plan_choice.hpp"

namespace {

struct Failure {
    std::wstring reason;
};

using kelmocut::bench::Clock;

std::string readFile(const std::wstring& path) {
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) throw Failure{L"cannot read " + path};
    std::string bytes;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

// The default printer's DC with its own defaults.
HDC defaultPrinter() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) throw Failure{L"no default printer"};
    std::vector<wchar_t> name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) throw Failure{L"GetDefaultPrinterW failed"};
    HDC dc = CreateDCW(L"WINSPOOL", name.data(), nullptr, nullptr);
    if (dc == nullptr) throw Failure{L"CreateDCW failed"};
    return dc;
}

std::wstring measure(const std::wstring& path) {
    kelmocut::setCurrentLanguage(kelmocut::russian);
    kelmocut::replaceDocument(readFile(path), std::u16string(path.begin(), path.end()), false);
    const kelmocut::DocumentState& state = kelmocut::documentState();
    const kelmocut::window::PlanChoice& choice = kelmocut::window::planChoice();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    HDC printer = defaultPrinter();
    const kelmocut::print::PrintInputs inputs =
        kelmocut::print::printInputs(choice, state, today.wYear, today.wMonth, today.wDay);
    const Clock planClock;
    const std::vector<kelmocut::print::Page> pages =
        kelmocut::print::pagePlan(kelmocut::shell::pageSetupOf(printer), inputs);
    const double planMs = planClock.ms();
    const Clock printClock;
    const bool printed = kelmocut::shell::printPages(printer, kelmocut::print::printedDocumentName(state), pages);
    const double printMs = printClock.ms();
    DeleteDC(printer);
    if (!printed) throw Failure{L"printPages failed"};
    wchar_t line[128];
    std::swprintf(line, 128, L"pages %zu\nplan %.1f\nprint %.1f\n", pages.size(), planMs, printMs);
    return line;
}

}  // namespace

extern "C" int wmain(int count, wchar_t** arguments) {
    const kelmocut::bench::OptionPairs pairs(count, arguments, 1, {L"--file", L"--out"});
    const std::wstring file = pairs.text(L"--file");
    const std::wstring out = pairs.text(L"--out");
    if (!pairs.valid() || file.empty() || out.empty())
        return kelmocut::bench::usage(L"print_timer --file PATH --out FILE\n");
    int status = 0;
    std::wstring result;
    try {
        result = measure(file);
    } catch (const Failure& failure) {
        result = L"failed " + failure.reason + L"\n";
        status = 2;
    } catch (const std::exception&) {
        result = L"failed the document is refused\n";
        status = 2;
    }
    FILE* output = _wfopen(out.c_str(), L"wb");
    if (output == nullptr) return 4;
    const std::string bytes(result.begin(), result.end());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), output) == bytes.size();
    return std::fclose(output) == 0 && written ? status : 4;
}
