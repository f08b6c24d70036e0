// Quality and speed of the best plan on the standard classes of bin packing,
// mapped to documents (kerf 0 and stock = bin size unless the class has its
// own, equal sizes merged into one row). Every class is generated from a
// fixed seed, so the figures repeat from run to run. Prints one line per
// class: the documents, the bars of first fit decreasing (cut_calculate), of
// cut_best and the lower bound (cut_lower_bound), summed over the class; how
// many plans meet their bound (proven optimal); where the class has a known
// optimum, how many plans reach it and the most bars any plan is above it;
// and the time of cut_best per document. Figures, not a pass/fail test.
//
//   best_bench [CLASS] [--write-slowest FILE] [--digest]
//
// CLASS runs only the classes whose name holds it. --digest ends each line
// with a digest of the class's answers (every report of cut_best and every
// bound), which a change to the search that must keep its plans keeps. --write-slowest writes
// the document of the longest cut_best call of the classes run to FILE (the
// fewest-bars benchmark under Wine opens it in the window) and ends the
// table with a line that names it; without it the table is all there is.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cut.h"

namespace {

struct Document {
    std::string text;
    std::uint64_t knownOptimum = 0;  // 0 when not known
};

using Generator = std::function<Document(std::mt19937_64&)>;

// Uniform in [lowest, highest], the same on every standard library.
std::uint64_t draw(std::mt19937_64& random, std::uint64_t lowest, std::uint64_t highest) {
    return lowest + random() % (highest - lowest + 1);
}

// A document of items of the given lengths, one row per distinct length.
std::string documentOf(std::uint64_t stock, std::uint64_t kerf, const std::vector<std::uint64_t>& lengths) {
    std::map<std::uint64_t, int, std::greater<>> counts;
    for (const std::uint64_t length : lengths) ++counts[length];
    std::string text = std::to_string(stock) + "\t" + std::to_string(kerf) + "\n";
    for (const auto& [length, count] : counts)
        text += "L" + std::to_string(length) + "\t" + std::to_string(length) + "\t" + std::to_string(count) + "\n";
    return text;
}

// Falkenauer's uniform class: sizes 20 to 100 on bins of 150.
Generator uniform(int items) {
    return [items](std::mt19937_64& random) {
        std::vector<std::uint64_t> lengths;
        for (int i = 0; i < items; ++i) lengths.push_back(draw(random, 20, 100));
        return Document{documentOf(150, 0, lengths)};
    };
}

// Falkenauer's triplets: bin by bin, three sizes that fill a bin of 1000.
Generator triplets(int bins) {
    return [bins](std::mt19937_64& random) {
        std::vector<std::uint64_t> lengths;
        for (int b = 0; b < bins; ++b) {
            const std::uint64_t first = draw(random, 380, 490);
            const std::uint64_t second = draw(random, 250, (1000 - first) / 2);
            lengths.insert(lengths.end(), {first, second, 1000 - first - second});
        }
        return Document{documentOf(1000, 0, lengths), static_cast<std::uint64_t>(bins)};
    };
}

// Large bins with two to five items each: sizes from a fifth to a half of the
// stock, drawn from a pool of at most 300 lengths when there are more items.
Generator largeBins(std::uint64_t stock, int items) {
    return [stock, items](std::mt19937_64& random) {
        std::vector<std::uint64_t> pool;
        for (int i = 0; i < 300; ++i) pool.push_back(draw(random, stock / 5, stock / 2));
        std::vector<std::uint64_t> lengths;
        for (int i = 0; i < items; ++i) lengths.push_back(pool[draw(random, 0, pool.size() - 1)]);
        return Document{documentOf(stock, 0, lengths)};
    };
}

// Bars cut without waste: each of `bins` bars of the stock is cut into
// `fewest` to `most` pieces with the kerf between them, so the optimum is `bins`.
Generator perfectCuts(std::uint64_t stock, std::uint64_t kerf, int bins, std::uint64_t fewest = 2,
                      std::uint64_t most = 6) {
    return [stock, kerf, bins, fewest, most](std::mt19937_64& random) {
        std::vector<std::uint64_t> lengths;
        for (int b = 0; b < bins; ++b) {
            const auto pieces = static_cast<std::uint64_t>(draw(random, fewest, most));
            std::uint64_t left = stock - (pieces - 1) * kerf;
            for (std::uint64_t p = pieces; p > 1; --p) {
                const std::uint64_t length = draw(random, left / p / 2, left / p * 3 / 2);
                lengths.push_back(length);
                left -= length;
            }
            lengths.push_back(left);
        }
        return Document{documentOf(stock, kerf, lengths), static_cast<std::uint64_t>(bins)};
    };
}

// Scholl, Klein and Juergens' hard class: 200 sizes from 20000 to 35000 on
// bins of 100000, three to five to a bin, where the simple bounds fall short.
Generator hardScholl() {
    return [](std::mt19937_64& random) {
        std::vector<std::uint64_t> lengths;
        for (int i = 0; i < 200; ++i) lengths.push_back(draw(random, 20000, 35000));
        return Document{documentOf(100000, 0, lengths)};
    };
}

// A workshop job: stock 6000 or 12000, kerf 2 to 5, 5 to 40 lengths of
// 200 to 3000 mm, each wanted 1 to 20 times.
Generator workshop() {
    return [](std::mt19937_64& random) {
        const std::uint64_t stock = draw(random, 0, 1) == 0 ? 6000 : 12000;
        const std::uint64_t kerf = draw(random, 2, 5);
        const auto lengths = static_cast<int>(draw(random, 5, 40));
        std::map<std::uint64_t, std::uint64_t> rows;
        while (static_cast<int>(rows.size()) < lengths) rows[draw(random, 200, 3000)] = draw(random, 1, 20);
        std::string text = std::to_string(stock) + "\t" + std::to_string(kerf) + "\n";
        int number = 0;
        for (const auto& [length, quantity] : rows)
            text += "Cut " + std::to_string(++number) + "\t" + std::to_string(length) + "\t" +
                    std::to_string(quantity) + "\n";
        return Document{text};
    };
}

std::uint64_t barsOf(const std::string& report) {
    const std::size_t at = report.rfind("TOTAL\t");
    return at == std::string::npos ? 0 : std::stoull(report.substr(at + 6));
}

std::string call(std::uint64_t (*entry)(const std::uint8_t*, std::uint64_t, std::uint8_t*, std::uint64_t),
                 const std::string& text) {
    static std::vector<std::uint8_t> answer(1 << 20);
    const std::uint64_t written =
        entry(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), answer.data(), answer.size());
    return std::string(reinterpret_cast<const char*>(answer.data()), written);
}

// The classes to run: all, or those whose name holds the first argument.
const char* only = "";
bool printDigest = false;

// FNV-1a over the bytes of `text`, continuing from `digest`.
std::uint64_t digestOf(std::uint64_t digest, const std::string& text) {
    for (const char c : text) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return digest;
}

// The longest cut_best call so far, over every class run.
struct Slowest {
    std::string className;
    int document = 0;
    double seconds = -1;
    std::string text;
};
Slowest slowestCall;

void runClass(const char* name, int documents, std::uint64_t seed, const Generator& generate) {
    if (std::string(name).find(only) == std::string::npos) return;
    std::mt19937_64 random(seed);
    std::uint64_t firstFit = 0, best = 0, bound = 0, proven = 0, known = 0, reached = 0, worstAbove = 0;
    double seconds = 0, slowest = 0;
    std::uint64_t digest = 0xcbf29ce484222325ull;
    for (int d = 0; d < documents; ++d) {
        const Document document = generate(random);
        const std::uint64_t ffd = barsOf(call(cut_calculate, document.text));
        if (ffd == 0) {
            // A class that makes documents past the limits measures nothing.
            std::fprintf(stderr, "%s: the engine refuses a document of this class\n", name);
            std::exit(1);
        }
        const auto start = std::chrono::steady_clock::now();
        const std::string report = call(cut_best, document.text);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::uint64_t bars = barsOf(report);
        const std::uint64_t lower =
            cut_lower_bound(reinterpret_cast<const std::uint8_t*>(document.text.data()), document.text.size());
        digest = digestOf(digest, report + std::to_string(lower) + "\n");
        seconds += took;
        slowest = std::max(slowest, took);
        if (took > slowestCall.seconds) slowestCall = Slowest{name, d + 1, took, document.text};
        firstFit += ffd;
        best += bars;
        bound += lower;
        if (bars == lower) ++proven;
        if (document.knownOptimum != 0) {
            ++known;
            if (bars == document.knownOptimum) ++reached;
            worstAbove = std::max(worstAbove, bars - document.knownOptimum);
        }
    }
    std::printf("%-22s docs %3d  first fit %6llu  best %6llu  bound %6llu  proven optimal %3llu/%d", name, documents,
                static_cast<unsigned long long>(firstFit), static_cast<unsigned long long>(best),
                static_cast<unsigned long long>(bound), static_cast<unsigned long long>(proven), documents);
    if (known > 0) {
        std::printf("  known optimum %3llu/%llu (worst +%llu)", static_cast<unsigned long long>(reached),
                    static_cast<unsigned long long>(known), static_cast<unsigned long long>(worstAbove));
    } else {
        std::printf("  known optimum    -      ");
    }
    std::printf("  ms/doc %8.3f (max %8.3f)", seconds * 1e3 / documents, slowest * 1e3);
    if (printDigest) std::printf("  digest %016llx", static_cast<unsigned long long>(digest));
    std::printf("\n");
    std::fflush(stdout);
}

bool writeSlowest(const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written =
        std::fwrite(slowestCall.text.data(), 1, slowestCall.text.size(), file) == slowestCall.text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    const char* slowestPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--digest") {
            printDigest = true;
        } else if (std::string(argv[i]) != "--write-slowest") {
            only = argv[i];
        } else if (i + 1 < argc) {
            slowestPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: best_bench [CLASS] [--write-slowest FILE] [--digest]\n");
            return 2;
        }
    }
    runClass("uniform 120", 40, 120, uniform(120));
    runClass("uniform 250", 40, 250, uniform(250));
    runClass("uniform 500", 40, 500, uniform(500));
    runClass("uniform 1000", 40, 1000, uniform(1000));
    runClass("triplets 60", 40, 60, triplets(20));
    runClass("triplets 120", 40, 121, triplets(40));
    runClass("triplets 249", 40, 249, triplets(83));
    runClass("triplets 501", 40, 501, triplets(167));
    runClass("triplets 999", 20, 999, triplets(333));
    runClass("large 10000 x 200", 40, 10000, largeBins(10000, 200));
    runClass("large 100000 x 300", 40, 100000, largeBins(100000, 300));
    runClass("large 100000 x 1000", 20, 100001, largeBins(100000, 1000));
    runClass("hard 100000 x 200", 20, 28, hardScholl());
    runClass("perfect 6000 k3 x 40", 40, 6003, perfectCuts(6000, 3, 40));
    runClass("perfect 100000 3-5 x 60", 40, 100003, perfectCuts(100000, 0, 60, 3, 5));
    runClass("perfect 100000 3-5 x 40", 40, 100004, perfectCuts(100000, 0, 40, 3, 5));
    runClass("perfect 100000 k3 3-5 x 60", 40, 100005, perfectCuts(100000, 3, 60, 3, 5));
    runClass("workshop mixes", 200, 2026, workshop());
    if (slowestPath == nullptr) return 0;
    if (slowestCall.seconds < 0 || !writeSlowest(slowestPath)) {
        std::fprintf(stderr, "best_bench: no document written to %s\n", slowestPath);
        return 1;
    }
    std::printf("slowest: %s, document %d, %.3f ms, written to %s\n", slowestCall.className.c_str(),
                slowestCall.document, slowestCall.seconds * 1e3, slowestPath);
    return 0;
}
