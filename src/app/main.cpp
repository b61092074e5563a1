/*
 * Passes the arguments to runCommandLine, whose result becomes the exit code.
 */
#include "app/lib/Commands.h"

int main(int argc, char** argv) {
    return dw::runCommandLine(argc, argv);
}
