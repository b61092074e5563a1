/*
 * Replaces the text of a std::bad_alloc with a readable sentence and passes on the what() of other
 * exceptions.
 */
#include "app/lib/PlayerMessage.h"

#include <new>

namespace dw {

std::string playerMessage(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "not enough memory: the input or the scene files ask for more than this "
               "machine has";
    }
    return error.what();
}

}  // namespace dw
