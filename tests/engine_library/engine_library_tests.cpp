// cut.dll loaded the way another program (a script, a spreadsheet macro) loads
// it: LoadLibraryW by name, each entry point through GetProcAddress. Its
// answers must be the bytes of the engine linked statically into this test.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cut.h"
#include "engine_calls.hpp"

namespace {

using Calculate = std::uint64_t (*)(const std::uint8_t*, std::uint64_t, std::uint8_t*, std::uint64_t);
using LowerBound = std::uint64_t (*)(const std::uint8_t*, std::uint64_t);

// The DLL, loaded once for all tests and freed at the end.
class EngineLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = LoadLibraryW(L"cut.dll"); }
    static void TearDownTestSuite() {
        if (module_ != nullptr) FreeLibrary(module_);
        module_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(module_, nullptr) << "LoadLibraryW failed: " << GetLastError(); }

    // The address of an export, null when there is none by that name.
    template <typename Function>
    static Function entry(const char* name) {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    static HMODULE module_;
};

HMODULE EngineLibrary::module_ = nullptr;

const std::uint8_t* bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// A result through a report function with a buffer far larger than any result.
std::string answer(Calculate function, std::string_view document) {
    std::vector<std::uint8_t> buffer(1 << 20);
    const std::uint64_t written = function(bytes(document), document.size(), buffer.data(), buffer.size());
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
}

// Documents that give a plan and documents that give each kind of error.
const struct {
    const char* what;
    std::string_view document;
} documents[] = {
    {"the English example", kelmocut::test_support::englishExample},
    {"one piece per bar", "1000\t0\nA\t600\t3\n"},
    {"pieces that share bars best out of order", "10\t0\nA\t6\t2\nB\t5\t2\nC\t4\t2\nD\t3\t2\n"},
    {"not a document", "junk"},
    {"a repeated name", "6000\t3\nPost\t2450\t4\nPost\t1120\t6\n"},
    {"a piece longer than the stock", "6000\t3\nPost\t7000\t1\n"},
    {"a header alone", "6000\t3\n"},
};

TEST_F(EngineLibrary, ExportsTheThreeEntryPointsByName) {
    EXPECT_NE(entry<Calculate>("cut_calculate"), nullptr);
    EXPECT_NE(entry<Calculate>("cut_best"), nullptr);
    EXPECT_NE(entry<LowerBound>("cut_lower_bound"), nullptr);
    // Nothing of the engine's inside is reachable.
    EXPECT_EQ(entry<Calculate>("runEngine"), nullptr);
}

TEST_F(EngineLibrary, CalculateGivesTheExampleReport) {
    const auto calculate = entry<Calculate>("cut_calculate");
    ASSERT_NE(calculate, nullptr);
    EXPECT_EQ(answer(calculate, kelmocut::test_support::englishExample), kelmocut::test_support::englishExampleReport);
    EXPECT_EQ(answer(calculate, "junk"), "!invalid");
}

TEST_F(EngineLibrary, EveryEntryPointAnswersAsTheStaticEngine) {
    const auto calculate = entry<Calculate>("cut_calculate");
    const auto best = entry<Calculate>("cut_best");
    const auto lowerBound = entry<LowerBound>("cut_lower_bound");
    ASSERT_NE(calculate, nullptr);
    ASSERT_NE(best, nullptr);
    ASSERT_NE(lowerBound, nullptr);
    for (const auto& d : documents) {
        SCOPED_TRACE(d.what);
        EXPECT_EQ(answer(calculate, d.document), answer(&cut_calculate, d.document));
        EXPECT_EQ(answer(best, d.document), answer(&cut_best, d.document));
        EXPECT_EQ(lowerBound(bytes(d.document), d.document.size()),
                  cut_lower_bound(bytes(d.document), d.document.size()));
    }
    const std::string_view example = kelmocut::test_support::englishExample;
    EXPECT_EQ(lowerBound(bytes(example), example.size()), 4u);
    EXPECT_EQ(lowerBound(bytes("junk"), 4), 0u);
}

TEST_F(EngineLibrary, NullPointersAndSmallBuffersWriteNothing) {
    const std::string_view example = kelmocut::test_support::englishExample;
    const auto lowerBound = entry<LowerBound>("cut_lower_bound");
    ASSERT_NE(lowerBound, nullptr);
    EXPECT_EQ(lowerBound(nullptr, 4), 0u);
    for (const char* name : {"cut_calculate", "cut_best"}) {
        SCOPED_TRACE(name);
        const auto function = entry<Calculate>(name);
        ASSERT_NE(function, nullptr);
        std::vector<std::uint8_t> buffer(16, 0xAB);
        EXPECT_EQ(function(nullptr, example.size(), buffer.data(), buffer.size()), 0u);
        EXPECT_EQ(function(bytes(example), example.size(), nullptr, 1024), 0u);
        // The report does not fit in 16 bytes: nothing is written at all.
        EXPECT_EQ(function(bytes(example), example.size(), buffer.data(), buffer.size()), 0u);
        EXPECT_EQ(buffer, std::vector<std::uint8_t>(16, 0xAB));
        // An error result that fits exactly is written.
        std::vector<std::uint8_t> small(8);
        EXPECT_EQ(function(bytes("junk"), 4, small.data(), small.size()), 8u);
        EXPECT_EQ(std::string(small.begin(), small.end()), "!invalid");
    }
}

}  // namespace
