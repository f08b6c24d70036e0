// The one failure that reaches the user: it carries the finished text, in
// the language that was current when it was raised.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "message_keys.hpp"

namespace kelmocut {

class MessageError : public std::exception {
public:
    explicit MessageError(std::u16string text) : text_(std::move(text)) {}
    const std::u16string& text() const noexcept { return text_; }
    const char* what() const noexcept override { return "MessageError"; }

private:
    std::u16string text_;
};

// Raises a MessageError with the catalog text of the key in the current language.
[[noreturn]] void raiseMessage(MessageKey key);

// The text of "invalid", shown for a failure that has no text of its own.
const std::u16string& invalidText();

// The guard of every entry point (window procedure, dialog, start-up, the
// command-line planner): runs action, and if it fails, hands show the text
// to tell the user: a MessageError's own text, for anything else the text
// of "invalid". A failure of show itself is dropped, as there is nothing
// left to tell it with. True when action ended normally.
template <typename Action, typename Show>
bool runShowingFailure(Action&& action, Show&& show) noexcept {
    try {
        action();
        return true;
    } catch (const MessageError& error) {
        try {
            show(error.text());
        } catch (...) {}
    } catch (...) {
        try {
            show(invalidText());
        } catch (...) {}
    }
    return false;
}

}  // namespace kelmocut
