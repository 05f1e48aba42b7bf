/*
 * Creates, hashes and prints the store's failure results. Create is the way in from outside, since
 * the constructor is private, and it checks the parts before building anything. Hash and ToString
 * can therefore count on defined kinds and codes, and only have to deal with an absent value or
 * subject.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <string_view>

namespace Veltor::Yarv2 {

namespace {

void CombineResultHash(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

StorageResult StorageResult::Create(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                    ResultCode code) {
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The result kind is not a defined kind.");
    if (value && !IsDefined(*value)) throw ArgumentOutOfRangeError("value", "The item kind is not a defined kind.");
    if (!IsDefined(code)) throw ArgumentOutOfRangeError("code", "The result code is not a defined code.");
    ValidateSafeName(subject, "subject", true);
    // The subject is moved only now, after its check has read it.
    return StorageResult(kind, value, std::move(subject), code);
}

std::size_t StorageResult::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("StorageResult");
    CombineResultHash(seed, static_cast<std::size_t>(static_cast<int32_t>(kind_)));
    // A value numbered 0 hashes like an absent one; equality still tells them apart.
    CombineResultHash(seed, value_ ? static_cast<std::size_t>(static_cast<int32_t>(*value_)) : 0);
    CombineResultHash(seed, subject_ ? std::hash<std::string>{}(*subject_) : 0);
    CombineResultHash(seed, static_cast<std::size_t>(static_cast<int32_t>(code_)));
    return seed;
}

std::string StorageResult::ToString() const {
    // The doubled braces print as single ones, and an absent value or subject leaves nothing after
    // its equals sign.
    return fmt::format("StorageResult {{ Kind = {}, Value = {}, Subject = {}, Code = {} }}", NameOf(kind_),
                       value_ ? NameOf(*value_) : std::string_view{}, subject_ ? *subject_ : std::string{},
                       NameOf(code_));
}

} // namespace Veltor::Yarv2
