// Names the cases of a parameterised test by their "label" member:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::Values(...), test_support::ByLabel{});
#pragma once

#include <string>

namespace kelmocut::test_support {

struct ByLabel {
    template <typename Info>
    std::string operator()(const Info& test) const {
        return test.param.label;
    }
};

}  // namespace kelmocut::test_support
