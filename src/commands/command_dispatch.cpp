#include "command_dispatch.hpp"

namespace kelmocut::commands {

// The commands and the question before discarding unsaved changes are not
// built yet: until they are, a command does nothing, and nothing can be
// unsaved because nothing can be edited, so discarding may always go on.
void dispatchCommand(int, int) {}

bool confirmDiscard() { return true; }

}  // namespace kelmocut::commands
