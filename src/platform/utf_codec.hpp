// A strict, hand-written UTF-8 <-> UTF-16 codec that accepts and refuses
// exactly what MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS) and
// WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS) accept and refuse, and
// produces the same units for everything it accepts.
//
// Portable: the POSIX platform converts through it, and the tests compare it
// with the Win32 calls on Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmocut::platform::utf {

// UTF-8 bytes to UTF-16 units; nullopt unless the whole input is
// well-formed UTF-8: no invalid or truncated sequence, no overlong form, no
// encoded surrogate (ED A0..BF xx), nothing above U+10FFFF, no lone
// continuation byte, none of the bytes C0, C1, F5..FF. A byte-order mark
// and U+0000 are ordinary characters. Empty in, empty out.
std::optional<std::u16string> toUtf16(std::string_view bytes);

// UTF-16 units to UTF-8 bytes; nullopt when any surrogate is unpaired
// (a high one not followed by a low one, or a low one on its own).
std::optional<std::string> toUtf8(std::u16string_view units);

}  // namespace kelmocut::platform::utf
