// A small JSON writer for the GUI test tools: objects, arrays, strings,
// numbers and booleans, written in order into one string. UTF-16 texts are
// written as UTF-8; an unpaired surrogate becomes U+FFFD, so a broken text
// still gives valid JSON and shows up as a mismatch, not a crash.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kelmocut::gui {

class JsonWriter {
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // The key of the next value inside an object.
    void key(std::string_view name) {
        separate();
        appendString(name);
        out_ += ':';
        afterKey_ = true;
    }

    void value(std::string_view utf8) {
        separate();
        appendString(utf8);
    }
    void value(std::u16string_view utf16) { value(std::string_view(toUtf8Lenient(utf16))); }
    void value(const char* utf8) { value(std::string_view(utf8)); }
    void value(std::int64_t number) {
        separate();
        out_ += std::to_string(number);
    }
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(bool flag) {
        separate();
        out_ += flag ? "true" : "false";
    }
    void null() {
        separate();
        out_ += "null";
    }
    // A value that is already JSON (another writer's text).
    void raw(std::string_view json) {
        separate();
        out_ += json;
    }

    // A key and its value in one call.
    template <typename Value>
    void member(std::string_view name, const Value& v) {
        key(name);
        if constexpr (std::is_same_v<Value, std::u16string> || std::is_same_v<Value, std::string>) {
            value(std::basic_string_view<typename Value::value_type>(v));
        } else {
            value(v);
        }
    }

    // An array of numbers.
    void numbers(std::initializer_list<std::int64_t> values) {
        beginArray();
        for (const std::int64_t number : values) value(number);
        endArray();
    }

    template <typename Text>
    void stringArray(const std::vector<Text>& texts) {
        beginArray();
        for (const Text& text : texts) value(std::basic_string_view<typename Text::value_type>(text));
        endArray();
    }

    const std::string& text() const { return out_; }

    static std::string toUtf8Lenient(std::u16string_view text) {
        std::string bytes;
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::uint32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = 0xFFFD;
            }
            if (c < 0x80) {
                bytes += static_cast<char>(c);
            } else if (c < 0x800) {
                bytes += static_cast<char>(0xC0 | (c >> 6));
                bytes += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                bytes += static_cast<char>(0xE0 | (c >> 12));
                bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                bytes += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                bytes += static_cast<char>(0xF0 | (c >> 18));
                bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                bytes += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return bytes;
    }

private:
    void open(char bracket) {
        separate();
        out_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket) {
        out_ += bracket;
        first_.pop_back();
    }
    // A comma before every value but the first of its container; none
    // between a key and its value.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    // Bytes are written as they are, but for the characters JSON escapes;
    // the caller's UTF-8 is taken on trust (the document's cells are valid
    // UTF-8 by their invariant).
    void appendString(std::string_view bytes) {
        static constexpr char hex[] = "0123456789abcdef";
        out_ += '"';
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += ch;
            } else if (c < 0x20) {
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 15];
            } else {
                out_ += ch;
            }
        }
        out_ += '"';
    }

    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace kelmocut::gui
