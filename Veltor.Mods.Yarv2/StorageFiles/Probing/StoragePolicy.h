#pragma once

// The storage library's fixed numeric limits, in five immutable parts. Each
// part checks its own values when made (every limit is positive). The
// library's readers each take the values they need from the policy they
// were given (normally the default, LocationProber::DefaultPolicy).

#include <cstdint>

namespace Veltor::Yarv2 {

struct PolicyPart1 {
    PolicyPart1(int32_t value1, int32_t value2, int32_t value3, int64_t value4, int64_t value5, int64_t value6,
                int32_t value7);
    const int32_t Value1;
    const int32_t Value2;
    const int32_t Value3;
    const int64_t Value4;
    const int64_t Value5;
    const int64_t Value6;
    const int32_t Value7;
};

struct PolicyPart2 {
    PolicyPart2(int32_t value1, int64_t value2, int64_t value3, int32_t value4, int64_t value5, int32_t value6);
    const int32_t Value1;
    const int64_t Value2;
    const int64_t Value3;
    const int32_t Value4;
    const int64_t Value5;
    const int32_t Value6;
};

struct PolicyPart3 {
    PolicyPart3(int32_t value1, int32_t value2, int32_t value3, int32_t value4, int32_t value5);
    const int32_t Value1;
    const int32_t Value2;
    const int32_t Value3;
    const int32_t Value4;
    const int32_t Value5;
};

// The limits of one probe of a storage location.
struct PolicyPart4 {
    PolicyPart4(int32_t value1, int32_t value2, int32_t value3, int64_t value4, int64_t maxNameIndexBytes,
                int32_t maxNameIndexLines, int64_t value7, int64_t value8);
    // Value1, Value3 and Value8 bound the working limits of one probe.
    const int32_t Value1;
    const int32_t Value2;
    const int32_t Value3;
    const int64_t Value4;
    // The largest name-index entry that is read, and the most lines read
    // from one.
    const int64_t MaxNameIndexBytes;
    const int32_t MaxNameIndexLines;
    const int64_t Value7;
    const int64_t Value8;
};

// The limits under which an archive's two twin entries are compared.
struct PolicyPart5 {
    PolicyPart5(int32_t value1, int32_t value2, int32_t value3, int64_t value4, int64_t value5);
    const int32_t Value1;
    const int32_t Value2;
    const int32_t Value3;
    const int64_t Value4;
    const int64_t Value5;
};

struct StoragePolicy {
    const PolicyPart1 Part1;
    const PolicyPart2 Part2;
    const PolicyPart3 Part3;
    const PolicyPart4 Part4;
    const PolicyPart5 Part5;
};

} // namespace Veltor::Yarv2
