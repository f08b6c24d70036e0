#include "best_plan.hpp"

#include <vector>

#include "cut_answer.hpp"
#include "message_error.hpp"

namespace kelmocut {

BestSearchAnswer searchBestPlan(const BestSearchRequest& request, const BestEngine& engine) {
    const auto* text = reinterpret_cast<const std::uint8_t*>(request.documentText.data());
    const std::uint64_t length = request.documentText.size();
    BestSearchAnswer answer;
    answer.generation = request.generation;
    std::vector<std::uint8_t> buffer(engineOutputCapacity);
    const std::uint64_t written = engine.best(text, length, buffer.data(), buffer.size());
    if (written != 0 && written <= buffer.size()) {
        answer.reportText.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    answer.lowerBound = engine.lowerBound(text, length);
    return answer;
}

std::optional<BestPlan> bestPlanOf(const BestSearchAnswer& answer) {
    if (answer.reportText.empty() || answer.reportText.front() == cut::errorMark) return std::nullopt;
    try {
        return BestPlan{parseReportText(answer.reportText), answer.lowerBound};
    } catch (const MessageError&) {
        return std::nullopt;
    }
}

}  // namespace kelmocut
