#include "platform/anim/Animator.h"

namespace dw {

bool Animator::getBool(const std::string& name) const {
    auto found = parameters_.find(name);
    return found != parameters_.end() && found->second;
}

}  // namespace dw
