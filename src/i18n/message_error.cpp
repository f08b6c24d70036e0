#include "message_error.hpp"

#include "message_catalog.hpp"

namespace kelmocut {

void raiseMessage(MessageKey key) {
    // The error owns a copy: it must keep its wording even when the language
    // changes before a handler shows it.
    throw MessageError(std::u16string(localText(key)));
}

const std::u16string& invalidText() { return localText("invalid"); }

}  // namespace kelmocut
