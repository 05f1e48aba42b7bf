#pragma once

// One line of the countdown list: the text and the colour it is drawn in.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>

namespace Veltor::Common {

struct CountdownLine {
    std::string Text;
    ArgbColor Colour;
};

} // namespace Veltor::Common
