/*
 * Turns a map status into one line of text and back again. ToString and TryParse both send the id
 * through IsValidId and the kind and percent through IsValid, so the two directions accept the
 * same statuses. Kind names are looked up in the EnumMembers table either way.
 */
#include "Veltor.Game/Services/ProgressStatus.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor {

bool ProgressStatus::IsValidId(std::optional<std::string_view> id) noexcept {
    if (!id || id->empty()) return false;
    std::u32string codePoints;
    // Ill-formed UTF-8 cannot be told apart from white space reliably, and no
    // map id holds any.
    if (!TryDecodeCodePoints(*id, codePoints)) return false;
    for (char32_t c : codePoints)
        if (IsUnicodeWhiteSpace(c)) return false;
    return true;
}

bool ProgressStatus::IsValidFor(std::string_view id) const noexcept { return IsValidId(Id) && Id == id && IsValid(); }

std::optional<std::string_view> ProgressStatus::KindName(int32_t kind) noexcept {
    // A number that no table row holds, such as 8, falls out of the loop and has no name.
    for (const EnumMember& member : EnumMembers(MapStatusKind{}))
        if (member.Bits == EnumMember::ToBits(static_cast<MapStatusKind>(kind))) return member.Name;
    return std::nullopt;
}

std::optional<MapStatusKind> ProgressStatus::KindNamed(std::string_view name) noexcept {
    for (const EnumMember& member : EnumMembers(MapStatusKind{}))
        if (member.Name == name) return static_cast<MapStatusKind>(static_cast<int32_t>(member.Bits));
    return std::nullopt;
}

std::string ProgressStatus::ToString() const {
    std::optional<std::string_view> name = KindName(static_cast<int32_t>(Kind));
    if (!IsValidId(Id) || !IsValid() || !name)
        throw InvalidOperationError(fmt::format("The map status '{}' {} {} cannot be written: it is not valid.", Id,
                                                static_cast<int32_t>(Kind), Percent));
    return fmt::format("{} {} {} {}", Keyword, Id, *name, Percent);
}

bool ProgressStatus::TryParse(std::string_view text, ProgressStatus& status) {
    status = ProgressStatus();
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        // Repeated spaces give empty stretches, which are dropped, so two spaces after the keyword
        // still leave four pieces.
        if (end > at) pieces.push_back(text.substr(at, end - at));
        if (pieces.size() > 4) return false;
        // After the last piece this is one past the text's size, which ends the loop.
        at = end + 1;
    }
    if (pieces.size() != 4 || pieces[0] != Keyword || !IsValidId(pieces[1])) return false;
    std::optional<MapStatusKind> kind = KindNamed(pieces[2]);
    int32_t percent = 0;
    if (!kind || !InvariantText::TryParseInt32(pieces[3], percent)) return false;
    // Each field can be well formed and the pair still wrong: "Downloading 100" is refused here,
    // because that kind stops at 99.
    if (!IsValid(static_cast<int32_t>(*kind), percent)) return false;
    status = ProgressStatus(std::string(pieces[1]), *kind, percent);
    return true;
}

// Mixes the three fields that equality compares, so equal statuses hash alike. The cast through
// uint32_t makes a percent of -1 enter as 4294967295.
std::size_t ProgressStatus::Hash() const noexcept {
    std::size_t hash = std::hash<std::string>()(Id);
    hash = hash * 31 + static_cast<std::size_t>(static_cast<uint32_t>(Kind));
    return hash * 31 + static_cast<std::size_t>(static_cast<uint32_t>(Percent));
}

} // namespace Veltor
