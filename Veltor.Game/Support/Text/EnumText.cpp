/*
 * Translates between enumeration bit values and member names, using the member list held by a
 * FieldValueType. Parsing splits the text at commas, looks up each piece and ORs the values.
 * Formatting tries an exact member first, then a combination of members, then a plain number.
 */
#include "Veltor.Game/Support/Text/EnumText.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) noexcept {
    if (!ignoreCase) return a == b;
    return AsciiEqualsIgnoringCase(a, b);
}

} // namespace

const EnumMember* EnumText::FindMember(const FieldValueType& type, std::string_view name, bool ignoreCase) noexcept {
    for (const EnumMember& m : type.EnumMembers)
        if (SameName(m.Name, name, ignoreCase)) return &m;
    return nullptr;
}

bool EnumText::TryParseBits(const FieldValueType& type, std::string_view text, bool ignoreCase, uint64_t& bits) {
    uint64_t result = 0;
    // Empty pieces are kept so that "A,,B" or a trailing comma reaches the lookup as an empty name
    // instead of being skipped.
    for (std::string_view piece : InvariantText::SplitAtCommas(text, true)) {
        const EnumMember* member = FindMember(type, TrimWhiteSpace(piece), ignoreCase);
        if (member == nullptr) return false;
        result |= member->Bits;
    }
    // Written only once every piece has matched, so a failed parse leaves the caller's bits
    // untouched.
    bits = result;
    return true;
}

std::string EnumText::FormatBits(const FieldValueType& type, uint64_t bits) {
    for (const EnumMember& m : type.EnumMembers)
        if (m.Bits == bits) return std::string(m.Name);

    if (bits != 0) {
        // Largest members first, as flags: each one whose bits are all still
        // uncovered takes them. Of members with equal values the first
        // declared stands for them.
        std::vector<EnumMember> members = MembersByValue(type);
        // std::unique drops only neighbours, so it relies on the sort; the sort being stable makes
        // the survivor the first declared.
        members.erase(std::unique(members.begin(), members.end(),
                                  [](const EnumMember& a, const EnumMember& b) { return a.Bits == b.Bits; }),
                      members.end());
        uint64_t remaining = bits;
        std::vector<const EnumMember*> used;
        for (auto it = members.rbegin(); it != members.rend() && remaining != 0; ++it) {
            // A zero member would add a name without covering anything, and a partly covered one
            // would repeat bits. With members 1, 2 and 4, the value 5 takes 4, skips 2 and takes
            // 1.
            if (it->Bits == 0 || (it->Bits & remaining) != it->Bits) continue;
            remaining &= ~it->Bits;
            // These pointers refer into the local vector, which must not change until the names
            // are joined.
            used.push_back(&*it);
        }
        if (remaining == 0) {
            std::string text;
            // Names were collected from the largest down, so walking backwards gives ascending
            // order.
            for (auto it = used.rbegin(); it != used.rend(); ++it) {
                if (!text.empty()) text += ", ";
                text += (*it)->Name;
            }
            return text;
        }
    }

    // No names for it: the number, read with the signedness of the
    // underlying type.
    bool isSigned =
        type.Element != nullptr && (type.Element->Kind == ValueKind::Int8 || type.Element->Kind == ValueKind::Int16 ||
                                    type.Element->Kind == ValueKind::Int32 || type.Element->Kind == ValueKind::Int64);
    if (isSigned) return fmt::format("{}", static_cast<int64_t>(bits));
    return fmt::format("{}", bits);
}

std::vector<EnumMember> EnumText::MembersByValue(const FieldValueType& type) {
    std::vector<EnumMember> members(type.EnumMembers.begin(), type.EnumMembers.end());
    std::stable_sort(members.begin(), members.end(),
                     [](const EnumMember& a, const EnumMember& b) { return a.Bits < b.Bits; });
    return members;
}

} // namespace Veltor
