#include "app/lib/PlayCommand.h"

#include <cstdio>

namespace dw {

int playInWindow(const PlayOptions&) {
    std::fprintf(stderr, "driftwalk: this build has no window yet; try: driftwalk run --autoplay\n");
    return 2;
}

}  // namespace dw
