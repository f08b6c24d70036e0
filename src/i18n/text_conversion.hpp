// Strict conversions between the UTF-8 of documents and files and the UTF-16
// of everything shown. Ill-formed input raises a MessageError with the text
// of "invalid".
#pragma once

#include <string>
#include <string_view>

namespace kelmocut {

std::u16string toWide(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace kelmocut
