// The game's class-wide values put back as a fresh program run has them, around every test.
#pragma once

namespace dw::test_support {

// The saved settings (PlayerPrefsManager's values and its bound store) and each slot's path
// state live for the whole program run and survive a scene load, so a test would inherit what
// an earlier one in the same program left there. A test program that builds ClassState.cpp in
// resets them before and after every one of its tests; no test has to remember to. A test that
// plays a restart of the program in its middle calls this itself.
void resetClassState();

}  // namespace dw::test_support
