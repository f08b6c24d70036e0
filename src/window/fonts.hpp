// The five fonts of the interface: what each is for, its face, size and
// weight. The shell creates one font per role at start-up and picks fonts by
// role; nothing here touches GDI.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui_scale.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

// In the order of creation (and of deletion at exit).
enum class FontRole : std::size_t {
    body,    // every control's text, list rows
    strong,  // button captions, list headers, headings
    small,   // hints, card labels, status line
    title,   // the header's title
    value,   // card values
};
inline constexpr std::size_t fontRoleCount = 5;

struct FontSpec {
    std::u16string_view face;
    std::int32_t sizeLogical;  // character height in logical pixels
    std::int32_t weight;       // a FW_* value of CreateFontW
};

// Indexed by FontRole.
inline constexpr std::array<FontSpec, fontRoleCount> fontSpecs{{
    {u"Segoe UI", 15, win32::fwNormal},
    {u"Segoe UI", 15, win32::fwSemiBold},
    {u"Segoe UI", 14, win32::fwNormal},
    {u"Segoe UI", 26, win32::fwBold},
    {u"Segoe UI", 23, win32::fwBold},
}};

constexpr const FontSpec& fontSpec(FontRole role) { return fontSpecs[static_cast<std::size_t>(role)]; }

// The height argument of CreateFontW: negative, so that it is a
// character height rather than a cell height.
inline std::int32_t fontHeight(const FontSpec& font, std::int32_t dpi) { return -toDevice(font.sizeLogical, dpi); }

}  // namespace kelmocut::window
