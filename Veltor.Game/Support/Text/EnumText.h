#pragma once

// Enumerations by member name, for content text. The members come from the
// enumeration's EnumMembers declaration (see FieldValueType.h). Several
// names separated by commas combine their values as flags.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class EnumText {
public:
    // The member whose name is the text; letter case is ignored on request.
    static const EnumMember* FindMember(const FieldValueType& type, std::string_view name, bool ignoreCase) noexcept;

    // The OR of the members named by the comma-separated text, each name
    // trimmed of white space; false when a piece names no member.
    static bool TryParseBits(const FieldValueType& type, std::string_view text, bool ignoreCase, uint64_t& bits);

    // The member's name; for a value no member has, the names of the
    // members whose bits make it up, in ascending order joined by ", ";
    // failing that, the number.
    static std::string FormatBits(const FieldValueType& type, uint64_t bits);

    // The members ordered by their values taken as unsigned numbers (members
    // of equal value in declaration order).
    static std::vector<EnumMember> MembersByValue(const FieldValueType& type);
};

// The E named by the text (or names, combined as flags), letter case
// significant; ArgumentError when a name is not a member.
template <class E>
E EnumParse(std::string_view text) {
    static_assert(Detail::HasEnumMembers<E>, "EnumParse: E must declare its EnumMembers");
    const FieldValueType& type = FieldValueTypeOf<E>();
    uint64_t bits = 0;
    if (!EnumText::TryParseBits(type, text, false, bits))
        throw ArgumentError("Requested value '" + std::string(text) + "' was not found in " + type.Name + ".", "value");
    E value{};
    type.SetEnumBits(&value, bits);
    return value;
}

// Every member of E, ordered by value taken as an unsigned number.
template <class E>
std::vector<E> EnumValues() {
    static_assert(Detail::HasEnumMembers<E>, "EnumValues: E must declare its EnumMembers");
    const FieldValueType& type = FieldValueTypeOf<E>();
    std::vector<E> values;
    for (const EnumMember& m : EnumText::MembersByValue(type)) {
        E value{};
        type.SetEnumBits(&value, m.Bits);
        values.push_back(value);
    }
    return values;
}

// True and the value when every comma-separated name is a member of E;
// otherwise false and the zero value.
template <class E>
bool EnumTryParse(std::string_view text, bool ignoreCase, E& value) {
    static_assert(Detail::HasEnumMembers<E>, "EnumTryParse: E must declare its EnumMembers");
    const FieldValueType& type = FieldValueTypeOf<E>();
    uint64_t bits = 0;
    value = E{};
    if (!EnumText::TryParseBits(type, text, ignoreCase, bits)) return false;
    type.SetEnumBits(&value, bits);
    return true;
}

// Whether the text is exactly the name of a member of E, as the member's
// value is written: no other letter case, no white space, no number and no
// combination of names.
template <class E>
bool IsExactEnumName(std::string_view text) {
    static_assert(Detail::HasEnumMembers<E>, "IsExactEnumName: E must declare its EnumMembers");
    if (text.empty()) return false;
    const FieldValueType& type = FieldValueTypeOf<E>();
    const EnumMember* member = EnumText::FindMember(type, text, false);
    return member != nullptr && EnumText::FormatBits(type, member->Bits) == text;
}

} // namespace Veltor
