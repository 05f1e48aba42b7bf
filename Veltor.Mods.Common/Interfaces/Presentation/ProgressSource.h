#pragma once

// A component whose work has an amount done out of a total (a charge, a
// build, a countdown), and the three tests the rules run over such
// components.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class ProgressSource {
public:
    virtual ~ProgressSource() = default;
    virtual int32_t ProgressAmount() const = 0;
    virtual int32_t ProgressTotal() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProgressSource>("ProgressSource");
        return info;
    }
};

inline bool IsProgressFull(const ProgressSource& x) { return x.ProgressAmount() >= x.ProgressTotal(); }
inline bool IsProgressEmpty(const ProgressSource& x) { return x.ProgressAmount() == 0; }
// amount * 100 (wrapping in 32 bits) / total, truncated toward zero. A
// total of 0 has no meaningful percentage and gives 0 rather than failing
// inside a tick.
int32_t ProgressPercent(const ProgressSource& x);

} // namespace Veltor::Common
