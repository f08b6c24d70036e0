#include "printing.hpp"

#include <windows.h>

// commdlg.h declares PrintDlgExW only where COM's interfaces are declared.
#include <objbase.h>

#include <commdlg.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "current_document.hpp"
#include "main_window.hpp"
#include "message_catalog.hpp"
#include "page_drawing.hpp"
#include "page_plan.hpp"
#include "plan_choice.hpp"
#include "print_rules.hpp"
#include "scoped_handles.hpp"
#include "window_accessible.hpp"

namespace kelmocut::shell {

namespace {

using commands::PrintResult;

// Any printer, local or connected. Asked by level 4, which the spooler
// answers from its own list without asking the printers.
bool printerInstalled() {
    constexpr DWORD where = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD returned = 0;
    if (EnumPrintersW(where, nullptr, 4, nullptr, 0, &needed, &returned) != FALSE) return returned > 0;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) return false;
    std::vector<BYTE> list(needed);
    return EnumPrintersW(where, nullptr, 4, list.data(), needed, &needed, &returned) != FALSE && returned > 0;
}

// The print job's name in the spooler: the document's name, or the window
// title for a new document without one.
std::u16string jobName(const DocumentState& state) {
    std::u16string name = print::printedDocumentName(state);
    return name.empty() ? currentRecord().windowTitle : name;
}

PrintResult printOn(HDC printer) {
    const WaitCursor wait;
    const DocumentState& state = documentState();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const print::PrintInputs inputs =
        print::printInputs(window::planChoice(), state, today.wYear, today.wMonth, today.wDay);
    const std::vector<print::Page> pages = print::pagePlan(pageSetupOf(printer), inputs);
    return printPages(printer, jobName(state), pages) ? PrintResult::printed : PrintResult::failed;
}

// The system's print dialog over the main window: no page ranges, no
// selection, and copies left to the printer's driver. The dialog's memory
// blocks and the printer's DC are freed on every way out.
PrintResult chooseAndPrint() {
    comStarted();  // the dialog is made of COM objects
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window::globals().mainWindow;
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT result = PrintDlgExW(&dialog);
    const ScopedGlobal devMode(dialog.hDevMode);
    const ScopedGlobal devNames(dialog.hDevNames);
    const ScopedPrinterDC printer(dialog.hDC);
    if (FAILED(result)) return PrintResult::failed;
    if (dialog.dwResultAction != PD_RESULT_PRINT) return PrintResult::cancelled;
    if (!printer) return PrintResult::failed;
    return printOn(printer.get());
}

}  // namespace

void printShownPlan() { commands::printWith(documentState(), {printerInstalled, chooseAndPrint}); }

}  // namespace kelmocut::shell
