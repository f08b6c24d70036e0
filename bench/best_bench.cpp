// Quality and speed of the best plan on the standard classes of bin packing,
// mapped to documents (kerf 0 and stock = bin size unless the class has its
// own, equal sizes merged into one row). Every class is generated from a
// fixed seed or given as fixed documents, so the figures repeat from run to
// run. Prints one line per class: the documents, the bars of first fit
// decreasing (cut_calculate), of cut_best and the lower bound
// (cut_lower_bound), summed over the class; how many plans meet their bound
// (proven optimal); where the class has a known optimum, how many plans reach
// it and the most bars any plan is above it; and the time of cut_best per
// document. Figures, not a pass/fail test.
//
//   best_bench [CLASS] [--write-slowest FILE] [--digest] [--stats] [--each]
//
// CLASS runs only the classes whose name holds it. --digest ends each line
// with a digest of the class's answers (every report of cut_best and every
// bound), which a change to the search that must keep its plans keeps.
// --stats follows each line with one of the search's statistics
// (cut_search_stats.hpp) over the class: for each phase that ran on some
// document, the documents whose plan it found and whose bound it gave and
// the steps it spent per document of the class, then how many pattern
// bounds converged of those computed, and on how many documents left
// unproven a cap stopped the relaxation. --each follows each line with one
// per document: its bars, its bound and the time of its call, to find the
// slow ones. --write-slowest writes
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
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cut.h"
#include "cut_search_stats.hpp"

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

// A workshop's largest documents: 1000 pieces of 300 lengths from 100 to
// 3000 on stock 6000, two to sixty a bar.
Generator smallPieces(int items) {
    return [items](std::mt19937_64& random) {
        std::vector<std::uint64_t> pool;
        for (int i = 0; i < 300; ++i) pool.push_back(draw(random, 100, 3000));
        std::vector<std::uint64_t> lengths;
        for (int i = 0; i < items; ++i) lengths.push_back(pool[draw(random, 0, pool.size() - 1)]);
        return Document{documentOf(6000, 0, lengths)};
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

// Stops the bench when bars built to fill the stock don't: the optimum the
// class claims for its documents would be wrong.
void requireFilled(const char* generator, std::uint64_t stock, std::uint64_t kerf,
                   const std::vector<std::vector<std::uint64_t>>& bars) {
    for (const std::vector<std::uint64_t>& bar : bars) {
        bool filled = !bar.empty();
        std::uint64_t used = 0;
        for (const std::uint64_t length : bar) {
            filled = filled && length >= 1 && length <= stock;
            used += length;
        }
        if (!filled || used + (bar.size() - 1) * kerf != stock) {
            std::fprintf(stderr, "%s: a bar built to fill the stock does not\n", generator);
            std::exit(1);
        }
    }
}

// The number of distinct lengths.
std::size_t kindsOf(std::vector<std::uint64_t> lengths) {
    std::sort(lengths.begin(), lengths.end());
    return static_cast<std::size_t>(std::unique(lengths.begin(), lengths.end()) - lengths.begin());
}

// Modelled on the hardest instances of the literature (160 to 200 sizes of 1
// to 800, 136 to 189 of them distinct, about 2.5 to a bin of 1000), but made
// from 64 to 80 bars of 1000 each cut into two to four pieces at uniform cut
// points, so the sum bound, and with it the optimum, is the number of bars.
// With `shortened` above 0, a piece drawn that many times then loses 1 to 5
// units (unless that would leave it none): the bars no longer fill up, yet
// the total stays above all bars but one, so the optimum is still the number
// of bars.
Generator hardestLike(int shortened) {
    return [shortened](std::mt19937_64& random) {
        for (;;) {
            const auto barCount = static_cast<int>(draw(random, 64, 80));
            std::vector<std::vector<std::uint64_t>> bars;
            for (int b = 0; b < barCount; ++b) {
                // Two pieces in 11 of 20 bars, three in 8, four in 1.
                const std::uint64_t kind = draw(random, 0, 19);
                const std::size_t pieces = kind <= 10 ? 2 : kind <= 18 ? 3 : 4;
                std::vector<std::uint64_t> bar;
                while (bar.empty()) {
                    std::vector<std::uint64_t> cuts{0, 1000};
                    while (cuts.size() < pieces + 1) {
                        const std::uint64_t cut = draw(random, 1, 999);
                        if (std::find(cuts.begin(), cuts.end(), cut) == cuts.end()) cuts.push_back(cut);
                    }
                    std::sort(cuts.begin(), cuts.end());
                    for (std::size_t c = 1; c < cuts.size(); ++c) bar.push_back(cuts[c] - cuts[c - 1]);
                    if (*std::max_element(bar.begin(), bar.end()) > 800) bar.clear();
                }
                bars.push_back(bar);
            }
            requireFilled("hardestLike", 1000, 0, bars);
            std::vector<std::uint64_t> lengths;
            for (const std::vector<std::uint64_t>& bar : bars) lengths.insert(lengths.end(), bar.begin(), bar.end());
            for (int s = 0; s < shortened; ++s) {
                std::uint64_t& length = lengths[draw(random, 0, lengths.size() - 1)];
                const std::uint64_t by = draw(random, 1, 5);
                if (length > by) length -= by;
            }
            const std::size_t kinds = kindsOf(lengths);
            if (lengths.size() < 160 || lengths.size() > 200 || kinds < 136 || kinds > 189) continue;
            return Document{documentOf(1000, 0, lengths), static_cast<std::uint64_t>(barCount)};
        }
    };
}

// The random classes of the literature that search slowly: sizes uniform from
// a fifth to four fifths of the stock, drawn from a pool of at most 300
// lengths when the range holds more.
Generator fifths(std::uint64_t stock, int items) {
    return [stock, items](std::mt19937_64& random) {
        const std::uint64_t lowest = stock / 5, highest = stock * 4 / 5;
        std::vector<std::uint64_t> pool;
        if (highest - lowest + 1 > 300)
            for (int i = 0; i < 300; ++i) pool.push_back(draw(random, lowest, highest));
        std::vector<std::uint64_t> lengths;
        for (int i = 0; i < items; ++i)
            lengths.push_back(pool.empty() ? draw(random, lowest, highest) : pool[draw(random, 0, pool.size() - 1)]);
        return Document{documentOf(stock, 0, lengths)};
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

// A small job as a workshop meets it: a stock of tens of thousands with a
// kerf up to 50, or a small one with a kerf up to 3; four to eight patterns
// of two to four pieces, each filling the stock with the kerf between the
// pieces and sharing 8 to 12 lengths, repeated to 40 to 60 pieces. Every
// bar is full, so the optimum is the number of bars.
Generator smallJobs() {
    return [](std::mt19937_64& random) {
        for (;;) {
            const bool large = draw(random, 0, 1) == 0;
            const std::uint64_t stock = large ? draw(random, 10000, 99999) : draw(random, 40, 400);
            const std::uint64_t kerf = large ? draw(random, 0, 50) : draw(random, 0, 3);
            const auto patternCount = static_cast<int>(draw(random, 4, 8));
            std::vector<std::uint64_t> kinds;
            std::vector<std::vector<std::uint64_t>> patterns;
            for (int p = 0; p < patternCount; ++p) {
                const std::uint64_t pieces = draw(random, 2, 4);
                std::uint64_t left = stock - (pieces - 1) * kerf;
                std::vector<std::uint64_t> pattern;
                for (std::uint64_t q = pieces; q > 1; --q) {
                    // Two times in three a length already cut that leaves a
                    // unit for each piece still to come, else a new one.
                    std::vector<std::uint64_t> fitting;
                    for (const std::uint64_t kind : kinds)
                        if (kind + q - 1 <= left) fitting.push_back(kind);
                    const std::uint64_t length =
                        !fitting.empty() && draw(random, 0, 2) != 0
                            ? fitting[draw(random, 0, fitting.size() - 1)]
                            : draw(random, std::max<std::uint64_t>(1, left / q / 2), left / q * 3 / 2);
                    pattern.push_back(length);
                    left -= length;
                }
                pattern.push_back(left);
                for (const std::uint64_t length : pattern)
                    if (std::find(kinds.begin(), kinds.end(), length) == kinds.end()) kinds.push_back(length);
                patterns.push_back(pattern);
            }
            if (kinds.size() < 8 || kinds.size() > 12) continue;
            // Repeat patterns at random while one still fits the pieces wanted.
            const std::uint64_t wanted = draw(random, 40, 60);
            std::vector<std::vector<std::uint64_t>> bars;
            std::uint64_t pieces = 0;
            for (;;) {
                std::vector<int> fitting;
                for (int p = 0; p < patternCount; ++p)
                    if (pieces + patterns[p].size() <= wanted) fitting.push_back(p);
                if (fitting.empty()) break;
                bars.push_back(patterns[fitting[draw(random, 0, fitting.size() - 1)]]);
                pieces += bars.back().size();
            }
            if (pieces < 40) continue;
            requireFilled("smallJobs", stock, kerf, bars);
            std::vector<std::uint64_t> lengths;
            for (const std::vector<std::uint64_t>& bar : bars) lengths.insert(lengths.end(), bar.begin(), bar.end());
            return Document{documentOf(stock, kerf, lengths), static_cast<std::uint64_t>(bars.size())};
        }
    };
}

// Small jobs with no pattern behind them: 8 to 12 lengths between a seventh
// and a half of the stock, 40 to 60 pieces in all, kept only when first fit
// needs more bars than the pieces' total fills, so that there is something
// to find or to prove. No optimum is known beforehand: a job this small
// should be solved and proven every time, and "proven optimal" says how
// often it is.
Generator randomSmallJobs() {
    return [](std::mt19937_64& random) {
        for (;;) {
            const bool large = draw(random, 0, 1) == 0;
            const std::uint64_t stock = large ? draw(random, 10000, 99999) : draw(random, 40, 400);
            const std::uint64_t kerf = large ? draw(random, 0, 50) : draw(random, 0, 3);
            const auto rows = static_cast<int>(draw(random, 8, 12));
            std::vector<std::uint64_t> lengths;
            std::uint64_t total = 0;
            for (int r = 0; r < rows; ++r) {
                const std::uint64_t length = draw(random, stock / 7, stock / 2);
                const std::uint64_t copies = draw(random, 1, 10);
                lengths.insert(lengths.end(), copies, length);
                total += copies * (length + kerf);
            }
            if (lengths.size() < 40 || lengths.size() > 60) continue;
            const std::string text = documentOf(stock, kerf, lengths);
            const std::uint64_t filled = (total + stock + kerf - 1) / (stock + kerf);
            if (barsOf(call(cut_calculate, text)) > filled) return Document{text};
        }
    };
}

// Fixed documents, handed out in turn; nothing is drawn.
Generator given(std::vector<Document> documents) {
    return [documents = std::move(documents), next = std::size_t{0}](std::mt19937_64&) mutable {
        return documents[next++ % documents.size()];
    };
}

// The classes to run: all, or those whose name holds the first argument.
const char* only = "";
bool printDigest = false;
bool printStats = false;
bool printEach = false;

// The statistics of a class's searches, summed over its documents.
struct ClassStats {
    std::uint64_t ran[cut::searchPhaseCount] = {};
    std::uint64_t plans[cut::searchPhaseCount] = {};
    std::uint64_t bounds[cut::searchPhaseCount] = {};
    std::uint64_t steps[cut::searchPhaseCount] = {};
    std::uint64_t patternBounds = 0, converged = 0;
    // Documents left unproven whose relaxation a cap stopped: where a
    // solved relaxation might still have proven the plan.
    std::uint64_t unprovenCapped = 0;

    void add(const cut::SearchStats& stats, bool proven) {
        for (std::size_t p = 0; p < cut::searchPhaseCount; ++p) {
            if (stats.phases[p].ran) ++ran[p];
            steps[p] += stats.phases[p].steps;
        }
        ++plans[static_cast<std::size_t>(stats.planPhase)];
        ++bounds[static_cast<std::size_t>(stats.boundPhase)];
        if (stats[cut::SearchPhase::patternBound].ran) {
            ++patternBounds;
            if (stats.patternConverged) ++converged;
            if (!stats.patternConverged && !proven) ++unprovenCapped;
        }
    }

    // One line: "plans/bounds/steps per document" for each phase that ran.
    void print(int documents) const {
        std::printf("  plans/bounds/steps per doc:");
        const char* separator = " ";
        for (std::size_t p = 0; p < cut::searchPhaseCount; ++p) {
            if (ran[p] == 0) continue;
            const auto phase = static_cast<cut::SearchPhase>(p);
            const std::string name(cut::phase_name(phase));
            std::printf("%s%s %llu/%llu/", separator, name.c_str(), static_cast<unsigned long long>(plans[p]),
                        static_cast<unsigned long long>(bounds[p]));
            if (cut::phase_counts_steps(phase)) {
                std::printf("%.0f", static_cast<double>(steps[p]) / documents);
            } else {
                std::printf("-");
            }
            separator = ", ";
        }
        std::printf("; pattern bound converged %llu/%llu, stopped by a cap on %llu unproven\n",
                    static_cast<unsigned long long>(converged), static_cast<unsigned long long>(patternBounds),
                    static_cast<unsigned long long>(unprovenCapped));
    }
};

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
    std::string each;
    ClassStats classStats;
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
        // The statistics of the search just made, which cut_best remembers:
        // nothing is searched again.
        if (printStats) {
            const std::optional<cut::SearchStats> stats = cut::best_search_stats(document.text);
            if (!stats) {
                std::fprintf(stderr, "%s: no statistics of a document's search\n", name);
                std::exit(1);
            }
            classStats.add(*stats, bars == lower);
        }
        seconds += took;
        slowest = std::max(slowest, took);
        if (printEach) {
            char line[96];
            std::snprintf(line, sizeof line, "  document %3d: bars %6llu  bound %6llu  ms %9.3f\n", d + 1,
                          static_cast<unsigned long long>(bars), static_cast<unsigned long long>(lower), took * 1e3);
            each += line;
        }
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
    if (printStats) classStats.print(documents);
    std::fputs(each.c_str(), stdout);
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
        } else if (std::string(argv[i]) == "--stats") {
            printStats = true;
        } else if (std::string(argv[i]) == "--each") {
            printEach = true;
        } else if (std::string(argv[i]) != "--write-slowest") {
            only = argv[i];
        } else if (i + 1 < argc) {
            slowestPath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: best_bench [CLASS] [--write-slowest FILE] [--digest] [--stats] [--each]\n");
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
    runClass("small pieces 6000 x 1000", 20, 6000, smallPieces(1000));
    runClass("hardest-like perfect", 28, 2800, hardestLike(0));
    runClass("hardest-like near-perfect", 28, 2801, hardestLike(8));
    runClass("fifths 125 x 1000", 10, 1251000, fifths(125, 1000));
    runClass("fifths 1000 x 500", 10, 1000500, fifths(1000, 500));
    runClass("small jobs", 40, 60, smallJobs());
    runClass("random small jobs", 49, 49, randomSmallJobs());
    runClass("given small jobs", 2, 0,
             given({Document{"38152\t50\n"
                             "P0\t16905\t10\nP1\t16548\t12\nP2\t13937\t5\nP3\t13127\t3\n"
                             "P4\t12024\t2\nP5\t11411\t3\nP6\t9222\t4\nP7\t5787\t6\n",
                             17},
                    Document{"67\t0\n"
                             "P0\t34\t4\nP1\t30\t12\nP2\t27\t1\nP3\t26\t4\nP4\t21\t9\nP5\t16\t4\n"
                             "P6\t14\t3\nP7\t12\t7\nP8\t11\t1\nP9\t9\t4\nP10\t7\t1\nP11\t6\t1\n",
                             16}}));
    if (slowestPath == nullptr) return 0;
    if (slowestCall.seconds < 0 || !writeSlowest(slowestPath)) {
        std::fprintf(stderr, "best_bench: no document written to %s\n", slowestPath);
        return 1;
    }
    std::printf("slowest: %s, document %d, %.3f ms, written to %s\n", slowestCall.className.c_str(),
                slowestCall.document, slowestCall.seconds * 1e3, slowestPath);
    return 0;
}
