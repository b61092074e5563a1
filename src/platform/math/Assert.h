// DW_ASSERT: checks for programmer errors, the promises one part of the code makes another
// (a handle used on the wrong object, a pop without its push). Bad input from files, scripts
// or the player is never asserted: it gets a message and a safe fallback instead.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace dw {

// Called where an assertion fails, with the file and line of the check, the condition as
// written and the message. A handler that returns lets the code go on to the fallback that a
// release build takes.
using AssertHandler = void (*)(const char* file, int line, const char* condition,
                               const char* message);

namespace assert_detail {

// The default: one line on stderr naming the place, then abort, so a debugger or a core
// dump stops right at the broken promise.
inline void abortWithMessage(const char* file, int line, const char* condition,
                             const char* message) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::abort();
}

inline AssertHandler handler = &abortWithMessage;

}  // namespace assert_detail

// Puts `handler` in force (null for the default) and gives back the one it replaces, so that
// a test can record failures and then restore what was there.
inline AssertHandler setAssertHandler(AssertHandler handler) {
    AssertHandler previous = assert_detail::handler;
    assert_detail::handler = handler != nullptr ? handler : &assert_detail::abortWithMessage;
    return previous;
}

// A handler in force for one scope (a test), the one before it back at the end.
class ScopedAssertHandler {
public:
    explicit ScopedAssertHandler(AssertHandler handler) : previous_(setAssertHandler(handler)) {}
    ~ScopedAssertHandler() { setAssertHandler(previous_); }
    ScopedAssertHandler(const ScopedAssertHandler&) = delete;
    ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

private:
    AssertHandler previous_;
};

inline void assertFailed(const char* file, int line, const char* condition, const char* message) {
    assert_detail::handler(file, line, condition, message);
}

}  // namespace dw

// In release builds (NDEBUG) the condition is not evaluated, only checked to compile.
#ifdef NDEBUG
#define DW_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define DW_ASSERT(condition, message)   \
    ((condition) ? static_cast<void>(0) \
                 : ::dw::assertFailed(__FILE__, __LINE__, #condition, message))
#endif
