#pragma once

namespace dw {

// The command line: play (the default), run, check and analytics. Returns the exit code.
int runCommandLine(int argc, char** argv);

}  // namespace dw
