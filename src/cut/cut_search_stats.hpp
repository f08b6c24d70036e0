// The statistics of the search behind cut_best and cut_lower_bound, for the
// developer's tools linked with the engine (the planner's --stats, the
// benchmark). Nothing here is exported from the shared library.
#pragma once

#include <optional>
#include <string_view>

#include "best/search_stats.hpp"

namespace cut {

// The statistics of the search for the fewest bars of a document, read as
// cut_best reads it; nullopt when it is refused. When the document is the one
// cut_best or cut_lower_bound searched last, they are that search's: nothing
// is searched twice.
std::optional<SearchStats> best_search_stats(std::string_view document);

}  // namespace cut
