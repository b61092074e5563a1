/*
 * A pulse goes through this interface, whatever device answers it.
 */
#pragma once

namespace dw {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void mediumImpact() = 0;
};

}  // namespace dw
