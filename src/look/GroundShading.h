#pragma once

namespace dw {

// How a part of the snow ground is shaded: the cheapest way that shows it as the full shading
// would.
enum class GroundShading {
    Plain,         // untouched snow out of every shadow: flat, lit by the sun
    Shaded,        // flat snow a shadow may fall on
    PressedInSun,  // snow that may show prints where no shadow can fall: dents, track colour
    Pressed,       // snow that may show prints and shadows
};
inline constexpr int kGroundShadings = 4;

}  // namespace dw
