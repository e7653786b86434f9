// What a fuzz target does when an invariant breaks: it prints the broken rule and aborts, so that
// libFuzzer keeps the input as a crash and the replay driver fails on it.
#pragma once

#include <string>

namespace fuzz {

[[noreturn]] void Fail(const std::string& what);

// Fails with describe()'s text when the condition does not hold; the text is built only then.
template <typename Describe>
void Require(bool condition, Describe&& describe) {
    if (!condition) Fail(describe());
}

// Fails when a floating-point exception flag is left raised; `after` names what ran.
void RequireNoPendingFlags(const char* after);

}  // namespace fuzz
