/*
 * Describes the value holders and guards the two whose values have a restricted form. Those two
 * override Initialize, test the value and only then pass it to the base class, so a refused value
 * never replaces the stored one. The other holders take what their base accepts.
 */
#include "Veltor.Mods.Common/Data/ValueHolders.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Both ends are allowed: 0 and 255 are stored, while -1 and 256 throw. The byte constructor needs
// no such test, since its parameter cannot leave the range.
void ByteValueHolder::Initialize(const int32_t& value) {
    if (value < 0 || value > 255)
        throw ArgumentOutOfRangeError("value", fmt::format("The byte value {} is outside 0..255.", value));
    ValueInit::Initialize(value);
}

// Six or eight values throw, and so does an empty list. The constructors keep the same count by
// themselves: the default one makes seven zeros and the other takes an array of fixed length.
void SpanValueHolder::Initialize(const std::vector<int32_t>& values) {
    if (values.size() != Length)
        throw ArgumentError(fmt::format("A span takes {} values, not {}.", Length, values.size()), "values");
    ValueInit::Initialize(values);
}

const TypeInfo& SpanValueHolder::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SpanValueHolder>("SpanValueHolder").Base<ValueInit<std::vector<int32_t>>>().Creatable();
    return info;
}

// This one builds on FieldsInit instead of ValueInit, because it has two named members to fill and
// not a single value.
const TypeInfo& PairValueHolder::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PairValueHolder>("PairValueHolder")
                                      .Base<FieldsInit>()
                                      .Field("Pair", &PairValueHolder::Pair)
                                      .Field("Value", &PairValueHolder::Value)
                                      .Creatable();
    return info;
}

const TypeInfo& IntValueHolderA::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IntValueHolderA>("IntValueHolderA").Base<ValueInit<int32_t>>().Creatable();
    return info;
}

const TypeInfo& IntValueHolderB::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IntValueHolderB>("IntValueHolderB").Base<ValueInit<int32_t>>().Creatable();
    return info;
}

const TypeInfo& ByteValueHolder::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ByteValueHolder>("ByteValueHolder").Base<ValueInit<int32_t>>().Creatable();
    return info;
}

const TypeInfo& ReferenceValueHolder::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReferenceValueHolder>("ReferenceValueHolder").Base<ValueInit<std::string>>().Creatable();
    return info;
}

const TypeInfo& ReferenceValueHolderB::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReferenceValueHolderB>("ReferenceValueHolderB").Base<ValueInit<std::string>>().Creatable();
    return info;
}

const TypeInfo& ReferenceValueHolderC::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReferenceValueHolderC>("ReferenceValueHolderC").Base<ValueInit<std::string>>().Creatable();
    return info;
}

} // namespace Veltor::Common
