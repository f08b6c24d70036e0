// UTF-16 text as the W functions of Windows take it: wchar_t is 16 bits
// there, so the program's char16_t texts pass as they are.
#pragma once

#include <string>
#include <string_view>

namespace kelmocut::shell {

inline const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
// A view that is known to end in a zero, as the constants of the rules do.
inline const wchar_t* wide(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

}  // namespace kelmocut::shell
