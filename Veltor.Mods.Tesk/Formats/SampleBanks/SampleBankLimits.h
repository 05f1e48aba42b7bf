#pragma once

#include <cstdint>

namespace Veltor::Tesk {

// The bounds a caller puts on the sample banks it reads.
struct SampleBankLimits {
    int32_t MaxEntries = 65536;
    int64_t MaxIndexBytes = 4 << 20;
    int64_t MaxSampleBytes = 64 << 20;
};

} // namespace Veltor::Tesk
