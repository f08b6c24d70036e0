// The keys of the message catalog, and the type that makes a misspelt key a
// compile error: a MessageKey can only be made, at compile time, from a
// literal that is one of messageKeys.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kelmocut {

// Every key of the catalog, in the catalog's order; the catalog holds
// exactly these.
inline constexpr std::array<std::string_view, 55> messageKeys{
    // Commands and the row editor.
    "new", "open", "save", "export", "demo", "add", "edit", "delete", "material", "mm", "apply", "cancel", "length",
    "kerfName",
    // Prompts, file dialogs and the status line.
    "unsaved", "clearUnsaved", "confirm", "dataType", "csvType", "saved", "loaded", "changed", "local", "sample",
    "empty",
    // Failures; the first seven are also the cutting engine's error keys.
    "invalid", "stockSize", "kerf", "name", "repeat", "piece", "pieceCount", "numbers", "limit", "read", "write",
    // Painted texts and headers.
    "cutHint", "tableHint", "usage", "used",
    // The plan with the fewest bars: its name, the proof in the header's
    // hint, the notes of the cut list's caption line.
    "fewest", "proven", "bound", "fewerBars", "showBest", "showFirst", "searching",
    // What a screen reader names the language box, which has no caption on
    // the screen.
    "language",
    // Printing: the system menu's item, its two failures, and the words of
    // the printed pages.
    "print", "noPrinter", "printFailed", "page", "pageOf", "bar", "bars"};

constexpr bool isMessageKey(std::string_view text) {
    for (const std::string_view key : messageKeys) {
        if (key == text) return true;
    }
    return false;
}

class MessageKey {
public:
    // Fails to compile for a literal that is not a key of the catalog.
    template <std::size_t N>
    consteval MessageKey(const char (&text)[N]) : text_(text, N - 1) {  // NOLINT: implicit on purpose
        if (!isMessageKey(text_)) throw "not a key of the message catalog";
    }

    constexpr std::string_view text() const { return text_; }
    friend constexpr bool operator==(MessageKey, MessageKey) = default;

private:
    std::string_view text_;
};

}  // namespace kelmocut
