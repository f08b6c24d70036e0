// Feeds the strict UTF-8/UTF-16 codec arbitrary input, both ways.
//
// UTF-8 to UTF-16: the bytes are accepted exactly when a separate, plainly
// written check finds them well-formed, and every accepted text converts
// back to the very same bytes.
// UTF-16 to UTF-8: the bytes taken as little-endian char16_t units (an odd
// last byte ignored) are accepted exactly when no surrogate is unpaired, and
// every accepted text converts back to the very same units.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "utf_codec.hpp"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    __builtin_trap();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fail(what);
    }
}

// Well-formed UTF-8, decided by decoding each sequence by its bit pattern
// and then asking whether the value is a scalar value written in its
// shortest form: a different route from the codec's table of byte ranges.
bool isWellFormedUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t value = 0;
        if (lead >> 7 == 0) {
            length = 1;
            value = lead;
        } else if (lead >> 5 == 0x6) {
            length = 2;
            value = lead & 0x1FU;
        } else if (lead >> 4 == 0xE) {
            length = 3;
            value = lead & 0x0FU;
        } else if (lead >> 3 == 0x1E) {
            length = 4;
            value = lead & 0x07U;
        } else {
            return false;
        }
        if (bytes.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if (next >> 6 != 0x2) {
                return false;
            }
            value = (value << 6) | (next & 0x3FU);
        }
        const std::uint32_t shortest = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
        if (shortest != length || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isWellFormedUtf16(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelmocut::platform;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const auto units = utf::toUtf16(bytes);
    check(units.has_value() == isWellFormedUtf8(bytes), "UTF-8 accepted exactly when well-formed");
    if (units) {
        check(units->size() <= bytes.size(), "no more units than bytes");
        check(utf::toUtf8(*units) == bytes, "UTF-8 round trip");
    }

    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const auto encoded = utf::toUtf8(text);
    check(encoded.has_value() == isWellFormedUtf16(text), "UTF-16 accepted exactly when well-formed");
    if (encoded) {
        check(utf::toUtf16(*encoded) == text, "UTF-16 round trip");
    }
    return 0;
}
