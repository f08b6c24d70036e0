// Names the cases of a parameterised test by their "label" member:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::Values(...), test_support::ByLabel{});
//
// and prints them by it in failure messages (where GoogleTest would print
// their bytes), once brought in beside the case type:
//
//     using test_support::PrintTo;
#pragma once

#include <ostream>
#include <string>

namespace kelmocut::test_support {

struct ByLabel {
    template <typename Info>
    std::string operator()(const Info& test) const {
        return test.param.label;
    }
};

template <typename Case>
requires requires(const Case& c, std::ostream& out) { out << c.label; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

}  // namespace kelmocut::test_support
