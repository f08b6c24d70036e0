// Speed of the cutting engine: whole calls on typical and extreme plans, and
// the packing stage alone, the engine's tree search against the plain scan.
// Prints the time per call of each case, then the two ratios that matter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cut.h"
#include "cut_engine.hpp"
#include "first_fit_scan.hpp"

namespace {

std::string englishExample() { return "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n"; }

// The row step of 37 shares no factor with 5800, so the 300 lengths are all distinct, and they
// stay between 200 and 5999, under the stock of 6000. Row 156 gives 5972, and row 157 wraps round
// to 209.
std::string threeHundredRows() {
    std::string text = "6000\t3\n";
    for (int row = 0; row < 300; ++row) {
        const int quantity = row < 100 ? 4 : 3;  // 400 + 600 = 1000 pieces
        text += "Part number " + std::to_string(row + 1) + "\t" + std::to_string(200 + (row * 37) % 5800) + "\t" +
                std::to_string(quantity) + "\n";
    }
    return text;
}

std::string thousandFullBars() { return "6000\t3\nFull\t6000\t1000\n"; }
// Each long piece leaves 49999, which one short fills exactly at kerf 0. The longs open 500 bars,
// and a scan from the first bar then passes n - 1 full bars to place the nth short, 124750 in all.
std::string quadraticForScan() { return "100000\t0\nLong\t50001\t500\nShort\t49999\t500\n"; }
// With the kerf between pieces this takes 1000 + 999 * 50 = 50950 of 100000, so one bar holds as
// many pieces as the quadratic case spreads over 500.
std::string oneBar() { return "100000\t50\nTiny\t1\t1000\n"; }

// The text and the answer buffer are made before the loop, so only the engine's call and the check
// of its answer are timed.
void wholeCall(benchmark::State& state, std::string (*make)()) {
    const std::string text = make();
    std::vector<std::uint8_t> answer(524288);
    for (auto _ : state) {
        const auto written = cut_calculate(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                           answer.data(), answer.size());
        benchmark::DoNotOptimize(written);
        // The buffer is reused, so a call that writes nothing would leave the previous answer's
        // first byte in place; the length has to be tested too.
        if (written == 0 || answer[0] != '1') state.SkipWithError("no report");
    }
}

// The packer is a template argument, so each instantiation has the plain signature that
// registration takes. Parsing stays outside the timed loop.
template <auto pack>
void packingOnly(benchmark::State& state) {
    const std::string text = quadraticForScan();
    const auto plan = cut::parse_plan_text(text);
    for (auto _ : state) {
        auto bars = pack(plan.value.pieces, plan.value.stockLength, plan.value.kerfWidth);
        benchmark::DoNotOptimize(bars.size());
    }
}

// Keeps each case's time per iteration, in nanoseconds, for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the median arrives after the single runs under the same run name
            // and overwrites them, so the ratios then use the median.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                // Adjusted times are in the run's unit; the multiplier turns seconds into it.
                nanoseconds[run.run_name.str()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("call/english_example", wholeCall, englishExample);
    benchmark::RegisterBenchmark("call/300_rows_1000_pieces", wholeCall, threeHundredRows);
    benchmark::RegisterBenchmark("call/1000_full_bars", wholeCall, thousandFullBars);
    benchmark::RegisterBenchmark("call/quadratic_for_scan", wholeCall, quadraticForScan);
    benchmark::RegisterBenchmark("call/one_bar", wholeCall, oneBar);
    benchmark::RegisterBenchmark("pack/quadratic/tree", packingOnly<&cut::pack_first_fit_decreasing>);
    benchmark::RegisterBenchmark("pack/quadratic/scan", packingOnly<&kelmocut::test_support::pack_first_fit_scan>);

    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& ns = reporter.nanoseconds;
    // Gives 0 when either case did not run, as under a benchmark filter. The names must match the
    // registered ones exactly.
    const auto ratio = [&](const char* a, const char* b) {
        const auto x = ns.find(a), y = ns.find(b);
        return x == ns.end() || y == ns.end() || y->second == 0 ? 0.0 : x->second / y->second;
    };
    std::printf("\nper call:\n");
    for (const auto& [name, time] : ns) std::printf("  %-28s %10.2f us\n", name.c_str(), time / 1000.0);
    std::printf("packing, plain scan / tree on the quadratic case: %6.2f  (goal: at least 5)\n",
                ratio("pack/quadratic/scan", "pack/quadratic/tree"));
    std::printf("whole call, quadratic case / one bar:             %6.2f  (goal: at most 5)\n",
                ratio("call/quadratic_for_scan", "call/one_bar"));
    return 0;
}
