// Compiled by the tests with KEY set to a spelling: a key of the catalog
// compiles, any other spelling must not.
#include "message_catalog.hpp"

const std::u16string& textOfTheKey() { return kelmocut::localText(KEY); }
