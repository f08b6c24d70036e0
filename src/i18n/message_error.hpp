// The one failure that reaches the user: it carries the finished text, in
// the language that was current when it was raised.
#pragma once

#include <exception>
#include <string>
#include <string_view>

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
[[noreturn]] void raiseMessage(std::string_view key);

}  // namespace kelmocut
