// The command lines of the benchmarks' Win32 helpers (startup_timer,
// best_timer): "--name value" pairs in any order, the last of a name counting.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <map>
#include <string>

namespace kelmocut::bench {

class OptionPairs {
public:
    // The pairs from arguments[first] on; not valid when a name is not one
    // of `names` or its value is missing.
    OptionPairs(int count, wchar_t** arguments, int first, std::initializer_list<const wchar_t*> names) {
        valid_ = first <= count && (count - first) % 2 == 0;
        for (int i = first; valid_ && i + 1 < count; i += 2) {
            bool known = false;
            for (const wchar_t* name : names) known = known || std::wcscmp(name, arguments[i]) == 0;
            valid_ = known;
            values_[arguments[i]] = arguments[i + 1];
        }
    }

    bool valid() const { return valid_; }

    // The value given for a name, empty when none was.
    std::wstring text(const wchar_t* name) const {
        const auto found = values_.find(name);
        return found == values_.end() ? std::wstring() : found->second;
    }

    // A number of milliseconds, `fallback` when none was given.
    DWORD milliseconds(const wchar_t* name, DWORD fallback) const {
        const auto found = values_.find(name);
        return found == values_.end() ? fallback : static_cast<DWORD>(std::wcstoul(found->second.c_str(), nullptr, 10));
    }

private:
    std::map<std::wstring, std::wstring> values_;
    bool valid_ = false;
};

// Prints how the program is called; the exit code of bad arguments.
inline int usage(const wchar_t* text) {
    std::fwprintf(stderr, L"usage: %ls", text);
    return 1;
}

}  // namespace kelmocut::bench

// The entry point that -municode links, which takes the command line as
// UTF-16; declared so that it is not taken for a function that should have
// been in an anonymous namespace.
extern "C" int wmain(int count, wchar_t** arguments);
