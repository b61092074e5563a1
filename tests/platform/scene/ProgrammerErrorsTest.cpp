/*
 * Checks that misuse of the engine is reported with the expected message and, where the handler
 * returns, that the tree of objects survives it. One test runs a table of wrong calls under a
 * handler that throws, so each report comes back as an exception it can compare. The other uses a
 * handler that notes the message and returns, so the code after the check runs too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas/HeadlessGpu.h"
#include "platform/loop/Runtime.h"
#include "platform/math/Assert.h"

namespace dw {
namespace {

// Misuse of the engine by the code that calls it, each caught by its check in a debug build.
struct Misuse {
    const char* what;
    std::function<void()> act;
    std::string message;
};

// A type of its own, so the catch below takes just what the handler threw and other exceptions
// still fail the test.
struct Reported {
    std::string message;
};

// Throwing ends the wrong call at its check, so the code behind the check is not entered with bad
// state.
[[noreturn]] void throwReported(const char*, int, const char*, const char* message) {
    throw Reported{message};
}

class Marker : public Component {};

// Kept outside the tests because the handler is a plain function and cannot capture; cleared
// before use.
std::string lastMessage;

void recordMessage(const char*, int, const char*, const char* message) {
    lastMessage = message;
}

TEST(ProgrammerErrors, EachMisuseOfTheEngineReachesTheAssertHandler) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds leave the checks out";
#endif
    const Misuse cases[] = {
        {.what = "a pop of the matrix stack with nothing pushed",
         .act = [] { HeadlessGpu().popMatrices(); },
         .message = "popMatrices without a pushMatrices before it"},
        {.what = "a vertex given outside a batch",
         .act =
             [] {
                 HeadlessGpu().vertex({0.0f, 0.0f, 0.0f});
             },
         .message = "vertex outside beginQuads and end"},
        {.what = "a batch begun inside another",
         .act =
             [] {
                 HeadlessGpu gpu;
                 gpu.beginQuads();
                 gpu.beginQuads();
             },
         .message = "beginQuads while the last batch has not ended"},
        {.what = "a component added through an empty handle",
         .act =
             [] {
                 Runtime runtime;
                 runtime.scene().add<Marker>(SceneObject{});
             },
         .message = "addComponent to an object that is gone"},
        {.what = "an object made the child of its own child",
         .act =
             [] {
                 Runtime runtime;
                 SceneObject parent = runtime.scene().create("Parent");
                 SceneObject child = runtime.scene().create("Child", parent);
                 parent.setParent(child);
             },
         .message = "setParent to the object itself or one below it"},
    };
    ScopedAssertHandler scope(&throwReported);
    for (const Misuse& misuse : cases) {
        SCOPED_TRACE(misuse.what);
        try {
            misuse.act();
            // Reached when the call returned, which means the handler was not called.
            ADD_FAILURE() << "no check caught it";
        } catch (const Reported& reported) {
            EXPECT_EQ(reported.message, misuse.message);
        }
    }
}

// A handler that returns lets the code take the fallback a release build takes: the tree
// keeps its shape rather than closing into a ring that no walk up it would leave.
TEST(ProgrammerErrors, AParentRingIsRefusedAndTheTreeKeepsItsShape) {
    ScopedAssertHandler scope(&recordMessage);
    lastMessage.clear();
    Runtime runtime;
    SceneObject parent = runtime.scene().create("Parent");
    SceneObject child = runtime.scene().create("Child", parent);
    parent.setParent(child);
    parent.setParent(parent);
    // An object without a parent gives a handle that is not alive, so this shows the parent is
    // still a root after both refused calls.
    EXPECT_FALSE(parent.parent().alive());
    EXPECT_EQ(child.parent(), parent);
    EXPECT_EQ(child.path(), "Parent/Child");
#ifndef NDEBUG
    EXPECT_EQ(lastMessage, "setParent to the object itself or one below it");
#endif
}

}  // namespace
}  // namespace dw
