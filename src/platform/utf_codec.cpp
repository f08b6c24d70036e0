/*
 * Converts whole strings between UTF-8 and UTF-16, one code point at a time, and gives nullopt at
 * the first malformed sequence, so a caller never receives a partial result. Each direction
 * decodes a code point from its input, checks it, and only then encodes it in the other form. The
 * two functions share no state and can be called in any order. Bytes pass through unsigned char
 * before they are compared, since a plain char may be signed.
 */
#include "utf_codec.hpp"

#include <cstddef>
#include <cstdint>

namespace kelmocut::platform::utf {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Expects a code point up to U+10FFFF that is not a surrogate and does not check this; toUtf16 has
// ruled both out by its second-byte ranges.
void appendCodePoint(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint < 0x10000U) {
        out.push_back(static_cast<char16_t>(codePoint));
    } else {
        // Twenty bits remain after the subtraction: the upper ten go into the high unit, the lower
        // ten into the low one. U+1F600 leaves F600, which gives D83D and DE00.
        const std::uint32_t offset = codePoint - 0x10000U;
        out.push_back(static_cast<char16_t>(0xD800U + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00U + (offset & 0x3FFU)));
    }
}

}  // namespace

std::optional<std::u16string> toUtf16(std::string_view bytes) {
    std::u16string out;
    // Every unit comes from at least one byte.
    out.reserve(bytes.size());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80U) {
            out.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        // The well-formed sequences: the lead byte fixes the length and the
        // allowed range of the second byte; later bytes are 80..BF. The
        // narrowed second-byte ranges exclude overlong forms (E0, F0),
        // encoded surrogates (ED) and values above U+10FFFF (F4).
        std::size_t length = 0;
        unsigned char secondLow = 0x80U;
        unsigned char secondHigh = 0xBFU;
        std::uint32_t codePoint = 0;
        if (lead >= 0xC2U && lead <= 0xDFU) {
            length = 2;
            codePoint = lead & 0x1FU;
        } else if (lead >= 0xE0U && lead <= 0xEFU) {
            length = 3;
            codePoint = lead & 0x0FU;
            if (lead == 0xE0U) {
                secondLow = 0xA0U;
            } else if (lead == 0xEDU) {
                secondHigh = 0x9FU;
            }
        } else if (lead >= 0xF0U && lead <= 0xF4U) {
            length = 4;
            codePoint = lead & 0x07U;
            if (lead == 0xF0U) {
                secondLow = 0x90U;
            } else if (lead == 0xF4U) {
                secondHigh = 0x8FU;
            }
        } else {
            // A lone continuation byte, C0, C1 or F5..FF.
            return std::nullopt;
        }
        // Has to come before the reads below, which reach bytes[i + length - 1]. Since i is less
        // than size here, the subtraction cannot wrap.
        if (size - i < length) {
            return std::nullopt;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < secondLow || second > secondHigh) {
            return std::nullopt;
        }
        // Each further byte adds six bits below those already held: E2 82 AC goes from 2 to 82 to
        // 20AC.
        codePoint = (codePoint << 6) | (second & 0x3FU);
        // Starts at the third byte, because the second has been checked against its own range; a
        // two-byte sequence skips the loop.
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(next)) {
                return std::nullopt;
            }
            codePoint = (codePoint << 6) | (next & 0x3FU);
        }
        appendCodePoint(out, codePoint);
        i += length;
    }
    return out;
}

std::optional<std::string> toUtf8(std::u16string_view units) {
    std::string out;
    // At most three bytes per unit (a pair of four bytes is two units).
    out.reserve(units.size() * 3);
    const std::size_t size = units.size();
    std::size_t i = 0;
    while (i < size) {
        std::uint32_t codePoint = units[i];
        // Stepping past the unit first makes i == size below mean that a high surrogate ends the
        // input.
        ++i;
        if (codePoint >= 0xD800U && codePoint <= 0xDFFFU) {
            if (codePoint > 0xDBFFU || i == size) {
                return std::nullopt;
            }
            const std::uint32_t low = units[i];
            if (low < 0xDC00U || low > 0xDFFFU) {
                return std::nullopt;
            }
            ++i;
            // Reverses the split in appendCodePoint: D83D DE00 gives 10000 + F400 + 200 = 1F600.
            codePoint = 0x10000U + ((codePoint - 0xD800U) << 10) + (low - 0xDC00U);
        }
        // No surrogate value gets this far, so the three-byte branch cannot write an encoded one.
        if (codePoint < 0x80U) {
            out.push_back(static_cast<char>(codePoint));
        } else if (codePoint < 0x800U) {
            out.push_back(static_cast<char>(0xC0U | (codePoint >> 6)));
            out.push_back(static_cast<char>(0x80U | (codePoint & 0x3FU)));
        } else if (codePoint < 0x10000U) {
            out.push_back(static_cast<char>(0xE0U | (codePoint >> 12)));
            out.push_back(static_cast<char>(0x80U | ((codePoint >> 6) & 0x3FU)));
            out.push_back(static_cast<char>(0x80U | (codePoint & 0x3FU)));
        } else {
            // Three bits go into the lead byte and six into each of the others: 1F600 becomes F0
            // 9F 98 80.
            out.push_back(static_cast<char>(0xF0U | (codePoint >> 18)));
            out.push_back(static_cast<char>(0x80U | ((codePoint >> 12) & 0x3FU)));
            out.push_back(static_cast<char>(0x80U | ((codePoint >> 6) & 0x3FU)));
            out.push_back(static_cast<char>(0x80U | (codePoint & 0x3FU)));
        }
    }
    return out;
}

}  // namespace kelmocut::platform::utf
