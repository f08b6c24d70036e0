#include "shortcuts.hpp"

#include "command_ids.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

std::optional<int> mapShortcut(std::uint32_t messageKind, std::uintptr_t virtualKey, bool ctrlDown,
                               bool addressedToPartsList) {
    if (messageKind != win32::wmKeyDown) return std::nullopt;
    if (ctrlDown) {
        // Ctrl with Insert, Delete or Enter falls through to normal handling.
        switch (virtualKey) {
            case win32::vkN:
                return newDocumentCommand;
            case win32::vkO:
                return openCommand;
            case win32::vkS:
                return saveCommand;
            case win32::vkE:
                return exportCsvCommand;
            case win32::vkB:
                return fewestBarsCommand;
            default:
                return std::nullopt;
        }
    }
    if (!addressedToPartsList) return std::nullopt;
    switch (virtualKey) {
        case win32::vkInsert:
            return addRowCommand;
        case win32::vkDelete:
            return deleteRowCommand;
        case win32::vkReturn:
            return editRowCommand;
        default:
            return std::nullopt;
    }
}

std::optional<int> systemMenuCommand(std::uintptr_t wParam) {
    // The low four bits are the system's own.
    if ((wParam & ~std::uintptr_t{0xF}) == fewestBarsMenuItem) return fewestBarsCommand;
    return std::nullopt;
}

}  // namespace kelmocut::window
