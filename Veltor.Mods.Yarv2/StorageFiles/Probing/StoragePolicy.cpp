/*
 * Makes the immutable policy parts and refuses a limit that is zero or negative. Each constructor
 * stores its values and then passes them, in parameter order, to one shared check. As the members
 * are const, a part that was made keeps its positive limits for life.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicy.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <initializer_list>

namespace Veltor::Yarv2 {

namespace {

// Counts from 1 so that the error names the value by its place: a third value of 0 in PolicyPart2
// is reported as "value3". The first bad value ends the check.
void RequirePositive(std::initializer_list<int64_t> values, const char* part) {
    int position = 1;
    for (const int64_t value : values) {
        if (value <= 0)
            throw ArgumentOutOfRangeError(fmt::format("value{}", position),
                                          fmt::format("Every limit of {} must be positive.", part));
        ++position;
    }
}

} // namespace

PolicyPart1::PolicyPart1(int32_t value1, int32_t value2, int32_t value3, int64_t value4, int64_t value5, int64_t value6,
                         int32_t value7)
    : Value1(value1), Value2(value2), Value3(value3), Value4(value4), Value5(value5), Value6(value6), Value7(value7) {
    // The order must stay that of the parameters, since the place is all the check knows of a
    // value. The 32-bit values widen to 64 bits without loss.
    RequirePositive({value1, value2, value3, value4, value5, value6, value7}, "PolicyPart1");
}

PolicyPart2::PolicyPart2(int32_t value1, int64_t value2, int64_t value3, int32_t value4, int64_t value5, int32_t value6)
    : Value1(value1), Value2(value2), Value3(value3), Value4(value4), Value5(value5), Value6(value6) {
    RequirePositive({value1, value2, value3, value4, value5, value6}, "PolicyPart2");
}

PolicyPart3::PolicyPart3(int32_t value1, int32_t value2, int32_t value3, int32_t value4, int32_t value5)
    : Value1(value1), Value2(value2), Value3(value3), Value4(value4), Value5(value5) {
    RequirePositive({value1, value2, value3, value4, value5}, "PolicyPart3");
}

PolicyPart4::PolicyPart4(int32_t value1, int32_t value2, int32_t value3, int64_t value4, int64_t maxNameIndexBytes,
                         int32_t maxNameIndexLines, int64_t value7, int64_t value8)
    : Value1(value1), Value2(value2), Value3(value3), Value4(value4), MaxNameIndexBytes(maxNameIndexBytes),
      MaxNameIndexLines(maxNameIndexLines), Value7(value7), Value8(value8) {
    // The named limits are counted by place too: a maxNameIndexBytes of 0 is reported as "value5".
    RequirePositive({value1, value2, value3, value4, maxNameIndexBytes, maxNameIndexLines, value7, value8},
                    "PolicyPart4");
}

PolicyPart5::PolicyPart5(int32_t value1, int32_t value2, int32_t value3, int64_t value4, int64_t value5)
    : Value1(value1), Value2(value2), Value3(value3), Value4(value4), Value5(value5) {
    RequirePositive({value1, value2, value3, value4, value5}, "PolicyPart5");
}

} // namespace Veltor::Yarv2
