/*
 * Checks what DW_ASSERT hands to its handler, how ScopedAssertHandler scopes nest, and that the
 * condition is not evaluated when NDEBUG is defined. A handler that throws turns a failed check
 * into a Failure the tests can catch, and a global counter shows how often a condition ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/math/Assert.h"

namespace dw {
namespace {

struct Failure {
    std::string file;
    int line = 0;
    std::string condition;
    std::string message;
};

// Throwing leaves the failed check at once, so the statement after it is reached only if the
// handler was not called.
[[noreturn]] void throwFailure(const char* file, int line, const char* condition,
                               const char* message) {
    throw Failure{file, line, condition, message};
}

int evaluations = 0;

bool counted(bool value) {
    ++evaluations;
    return value;
}

#ifndef NDEBUG

TEST(Assert, AFailedCheckHandsItsPlaceConditionAndMessageToTheHandler) {
    ScopedAssertHandler scope(&throwFailure);
    // The check has to stay exactly two lines below this one, or the expected line number is
    // wrong.
    const int line = __LINE__ + 2;
    try {
        DW_ASSERT(1 + 1 == 3, "arithmetic broke");
        FAIL() << "the handler was not called";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.file.find("AssertTest.cpp"), std::string::npos) << failure.file;
        EXPECT_EQ(failure.line, line);
        EXPECT_EQ(failure.condition, "1 + 1 == 3");
        EXPECT_EQ(failure.message, "arithmetic broke");
    }
}

TEST(Assert, AHoldingCheckEvaluatesItsConditionOnceAndCallsNoHandler) {
    ScopedAssertHandler scope(&throwFailure);
    // The counter is shared by the tests of this file, so it starts again from zero here.
    evaluations = 0;
    EXPECT_NO_THROW(DW_ASSERT(counted(true), "holds"));
    EXPECT_EQ(evaluations, 1);
}

TEST(Assert, TheScopeRestoresTheHandlerBeforeIt) {
    ScopedAssertHandler outer(&throwFailure);
    {
        // This handler returns, so execution carries on past the failed check.
        ScopedAssertHandler inner([](const char*, int, const char*, const char*) {});
        EXPECT_NO_THROW(DW_ASSERT(false, "the inner handler returns"));
    }
    EXPECT_THROW(DW_ASSERT(false, "the outer handler throws"), Failure);
}

TEST(AssertDeathTest, TheDefaultHandlerAbortsNamingTheFileLineAndMessage) {
    // A null handler selects the default one. Its abort happens in the child process of the death
    // test, whose error output is matched against the pattern.
    ScopedAssertHandler scope(nullptr);
    EXPECT_DEATH(DW_ASSERT(2 < 1, "two is not below one"),
                 "AssertTest\\.cpp:[0-9]+: assertion failed: two is not below one \\(2 < 1\\)");
}

#else

TEST(Assert, AReleaseBuildNeitherEvaluatesNorReports) {
    ScopedAssertHandler scope(&throwFailure);
    evaluations = 0;
    EXPECT_NO_THROW(DW_ASSERT(counted(false), "never looked at"));
    EXPECT_EQ(evaluations, 0);
}

#endif

}  // namespace
}  // namespace dw
