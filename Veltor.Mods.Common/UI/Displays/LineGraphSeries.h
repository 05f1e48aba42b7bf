#pragma once

// One line of a line graph: its name in the legend, one value per time
// step, and its colour.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

struct LineGraphSeries {
    LineGraphSeries(std::string name, std::vector<float> values, ArgbColor colour)
        : Name(std::move(name)), Values(std::move(values)), Colour(colour) {}

    std::string Name;
    std::vector<float> Values;
    ArgbColor Colour;
};

} // namespace Veltor::Common
