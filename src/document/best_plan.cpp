/*
 * Splits the work in two: searchBestPlan stores what the engine returns without judging it, and
 * bestPlanOf later parses it or gives nothing.
 */
#include "best_plan.hpp"

#include "cut_answer.hpp"
#include "message_error.hpp"

namespace kelmocut {

BestSearchAnswer searchBestPlan(const BestSearchRequest& request, const BestEngine& engine) {
    BestSearchAnswer answer;
    answer.generation = request.generation;
    // An absent answer becomes the empty text, which bestPlanOf turns into nullopt.
    answer.reportText = engineAnswer(request.documentText, engine.best).value_or(std::string());
    answer.lowerBound = engine.lowerBound(reinterpret_cast<const std::uint8_t*>(request.documentText.data()),
                                          request.documentText.size());
    return answer;
}

std::optional<BestPlan> bestPlanOf(const BestSearchAnswer& answer) {
    // The empty test stays first: front() on an empty string is undefined.
    if (answer.reportText.empty() || answer.reportText.front() == cut::errorMark) return std::nullopt;
    try {
        return BestPlan{parseReportText(answer.reportText), answer.lowerBound};
    } catch (const MessageError&) {
        return std::nullopt;
    }
}

}  // namespace kelmocut
