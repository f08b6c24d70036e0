#include "file_dialog_rules.hpp"

#include <algorithm>

#include "message_catalog.hpp"
#include "message_error.hpp"
#include "save_export_rules.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {

std::u16string pathWithTsvExtension(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/:");
    const std::size_t nameStart = separator == std::u16string_view::npos ? 0 : separator + 1;
    const std::u16string_view name = path.substr(nameStart);
    // A dot that starts the name is part of the name, not an extension.
    const std::size_t dot = name.find_last_of(u'.');
    const bool hasExtension = dot != std::u16string_view::npos && dot > 0;
    // The save's own rule, so that what is proposed is what it accepts.
    if (hasExtension && hasRequiredExtension(path, FileDialogMode::save)) return std::u16string(path);
    std::u16string result(path.substr(0, hasExtension ? nameStart + dot : path.size()));
    return result + u".tsv";
}

FileDialogSetup fileDialogSetup(FileDialogMode mode, std::u16string_view currentPath) {
    FileDialogSetup setup;
    setup.mode = mode;
    const std::u16string tool = toWide(toolIdentifier);
    switch (mode) {
        case FileDialogMode::open:
            setup.defaultExtension = u"tsv";
            setup.filterName = localText("dataType");
            setup.title = localText("open");
            setup.flags = openDialogFlags;
            setup.failureKey = "read";
            break;
        case FileDialogMode::save:
            setup.saveDialog = true;
            setup.defaultExtension = u"tsv";
            setup.filterName = localText("dataType");
            setup.title = localText("save");
            // The full path, so that the dialog opens in the folder of the
            // last open or save, on that name.
            // A file opened under another extension is proposed as TSV, in
            // its folder and under its name: the save would refuse it as it is.
            setup.initialFileName = currentPath.empty() ? tool + u".tsv" : pathWithTsvExtension(currentPath);
            setup.flags = saveDialogFlags;
            setup.failureKey = "write";
            break;
        case FileDialogMode::exportCsv:
            setup.saveDialog = true;
            setup.defaultExtension = u"csv";
            setup.filterName = localText("csvType");
            setup.title = localText("export");
            setup.initialFileName = tool + u"-report.csv";
            setup.flags = saveDialogFlags;
            setup.failureKey = "write";
            break;
    }

    setup.filter = setup.filterName + u" (*." + setup.defaultExtension + u")";
    setup.filter += u'\0';
    setup.filter += u"*." + setup.defaultExtension;
    setup.filter += u'\0';
    setup.filter += u'\0';
    return setup;
}

std::vector<char16_t> fileNameBuffer(const FileDialogSetup& setup) {
    std::vector<char16_t> buffer(fileNameBufferUnits, u'\0');
    const std::size_t length = std::min(setup.initialFileName.size(), fileNameBufferUnits - 1);
    std::copy_n(setup.initialFileName.begin(), length, buffer.begin());
    return buffer;
}

std::u16string fileDialogResult(const FileDialogSetup& setup, bool succeeded, std::u16string_view buffer,
                                std::uint32_t extendedError) {
    if (succeeded) {
        return std::u16string(buffer.substr(0, std::min(buffer.find(u'\0'), buffer.size())));
    }
    if (extendedError == 0) return {};
    raiseMessage(setup.failureKey);
}

}  // namespace kelmocut::commands
