#include "support/ClassState.h"

#include <gtest/gtest.h>

#include "level/PlayerPrefsManager.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"

namespace dw::test_support {
namespace {

// Before each test, so none depends on which tests ran before it (a whole program run, a
// filter, a shuffle); after each, so no bound store outlives the runtime the test destroyed.
class ClassStateReset : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { resetClassState(); }
    void OnTestEnd(const testing::TestInfo&) override { resetClassState(); }
};

// Registered while the program starts, before gtest_main runs any test; GoogleTest owns the
// listener from here on.
[[maybe_unused]] const bool kRegistered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ClassStateReset);
    return true;
}();

}  // namespace

void resetClassState() {
    PlayerPrefsManager::resetClassState();
    MouseNavi::resetClassState();
    MouseNavi2::resetClassState();
    MouseNavi3::resetClassState();
    MouseNavi4::resetClassState();
}

}  // namespace dw::test_support
