/*
 * Sorts a copy of the readings, so the caller's order stays, and picks one of them without
 * interpolating.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/Percentile95.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Veltor::Yarv2 {

double Percentile95(std::span<const double> values) {
    std::vector<double> sorted(values.begin(), values.end());
    if (sorted.empty()) return 0.0;
    std::stable_sort(sorted.begin(), sorted.end(), [](double a, double b) {
        if (std::isnan(a)) return false;
        return std::isnan(b) || a < b;
    });
    const auto n = static_cast<double>(sorted.size());
    // Ten values give 9.5, rounded up to rank 10 and index 9, the largest.
    const auto rank = static_cast<int64_t>(std::ceil(n * 0.95));
    const int64_t index = std::max<int64_t>(0, rank - 1);
    return sorted[static_cast<std::size_t>(index)];
}

} // namespace Veltor::Yarv2
