#pragma once

#include <span>

namespace Veltor::Yarv2 {

// The 95th percentile by the nearest-rank rule: the value at rank
// ceil(0.95 n) of the values in ascending order; 0 for none. NaN sorts after
// every number, so a broken reading cannot upset the order.
double Percentile95(std::span<const double> values);

} // namespace Veltor::Yarv2
