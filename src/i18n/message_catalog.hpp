// Every wording of the interface: the message catalog (key to its Russian,
// Kazakh and English texts) and one record of titles, captions and the
// example document per language. Filled before main runs; read-only after.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "message_keys.hpp"
#include "ui_language.hpp"

namespace kelmocut {

// Key (ASCII, compared byte for byte) to its texts indexed by UiLanguage.
using MessageCatalog = std::map<std::string, std::array<std::u16string, 3>, std::less<>>;

const MessageCatalog& messageCatalog();

// The stored text of the key in the current language.
const std::u16string& localText(MessageKey key);

// The same for a key known only at run time. A key that is not in the
// catalog throws std::out_of_range (deliberately not a MessageError).
const std::u16string& lookupText(std::string_view key);

struct LanguageRecord {
    std::u16string windowTitle;
    std::u16string resultHeading;
    std::u16string tableName;
    std::vector<std::u16string> inputColumns;   // name, length, quantity
    std::vector<std::u16string> resultColumns;  // bar number, parts, used, offcut
    std::vector<std::u16string> totalLabels;    // bars, pieces, kerf loss, offcuts
    std::string sampleDocument;                 // UTF-8 TSV text
};

// The records in the order Russian, Kazakh, English.
const std::array<LanguageRecord, 3>& languageRecords();

// The record of the current language; read it at the moment of use.
const LanguageRecord& currentRecord();

}  // namespace kelmocut
