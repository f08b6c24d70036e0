// How the three common file dialogs are set up and what their answers mean.
// The shell fills an OPENFILENAMEW from a FileDialogSetup, runs
// GetOpenFileNameW or GetSaveFileNameW and hands the outcome to
// fileDialogResult; nothing here needs a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_win32_values.hpp"
#include "message_keys.hpp"

namespace kelmocut::commands {

// Open a TSV document, save it, or export the report as CSV.
enum class FileDialogMode { open, save, exportCsv };

// The stem of the proposed file names cut.tsv and cut-report.csv.
inline constexpr std::string_view toolIdentifier = "cut";

inline constexpr std::uint32_t openDialogFlags = dialog_win32::ofnExplorer | dialog_win32::ofnFileMustExist |
                                                 dialog_win32::ofnPathMustExist | dialog_win32::ofnHideReadOnly |
                                                 dialog_win32::ofnNoChangeDir | dialog_win32::ofnDontAddToRecent;
inline constexpr std::uint32_t saveDialogFlags = dialog_win32::ofnExplorer | dialog_win32::ofnOverwritePrompt |
                                                 dialog_win32::ofnPathMustExist | dialog_win32::ofnHideReadOnly |
                                                 dialog_win32::ofnNoChangeDir | dialog_win32::ofnDontAddToRecent;

// nMaxFile: the file name buffer, in UTF-16 units, terminator included.
inline constexpr std::size_t fileNameBufferUnits = 32768;

struct FileDialogSetup {
    FileDialogMode mode = FileDialogMode::open;
    bool saveDialog = false;          // GetSaveFileNameW, else GetOpenFileNameW
    std::u16string defaultExtension;  // lpstrDefExt, without the dot
    std::u16string filterName;        // "TSV data", "CSV report"
    // lpstrFilter: one entry, "name (*.ext)", NUL, "*.ext", NUL, and the NUL
    // that ends the list, all inside the string (data() adds one more).
    std::u16string filter;
    std::u16string title;
    std::u16string initialFileName;  // copied into the buffer; empty for open
    std::uint32_t flags = 0;
    MessageKey failureKey = "invalid";  // the message when the dialog itself fails
    bool operator==(const FileDialogSetup&) const = default;
};

// A path as a save proposes it: unchanged when it ends in ".tsv" (any case),
// else with ".tsv" in place of its file name's extension (added when the
// name has none; a dot that starts the name is no extension).
std::u16string pathWithTsvExtension(std::u16string_view path);

// The set-up in the current language. currentPath is the document's file
// (empty for none): a save proposes it (as pathWithTsvExtension makes it),
// or cut.tsv when there is none; an
// export always proposes cut-report.csv; open proposes nothing.
FileDialogSetup fileDialogSetup(FileDialogMode mode, std::u16string_view currentPath);

// The zero-filled file name buffer with the initial name copied in. A name
// that would not leave room for the terminator is cut to fit.
std::vector<char16_t> fileNameBuffer(const FileDialogSetup& setup);

// What the dialog's answer means. succeeded is the dialog call's result,
// buffer its file name buffer, extendedError CommDlgExtendedError() after a
// failed call. A success gives the buffer's text up to its first zero; a
// failure with error 0 is the user closing the dialog and gives an empty
// path; any other failure raises the set-up's failure text ("read" for the
// open dialog, "write" for the save dialogs).
std::u16string fileDialogResult(const FileDialogSetup& setup, bool succeeded, std::u16string_view buffer,
                                std::uint32_t extendedError);

}  // namespace kelmocut::commands
