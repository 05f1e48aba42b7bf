#include "Veltor.Mods.Yarv2/StorageValues/Records/KeyedValue.h"

#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

namespace {

int32_t RequireKeyNumber(int32_t number) {
    if (number < 0) throw ArgumentOutOfRangeError("number", "A key's number cannot be negative.");
    return number;
}

} // namespace

KeyedValue::KeyedValue(int32_t number, std::string_view path) : number_(RequireKeyNumber(number)), path_(path) {}

int KeyedValue::CompareTo(const KeyedValue& other) const noexcept {
    if (number_ != other.number_) return number_ < other.number_ ? -1 : 1;
    return CompareEncodedOrdinal(path_.Text(), other.path_.Text());
}

std::size_t KeyedValue::Hash() const noexcept {
    std::size_t seed = std::hash<int32_t>{}(number_);
    CombineValueHash(seed, path_);
    return seed;
}

std::string KeyedValue::ToString() const {
    return fmt::format("KeyedValue {{ Number = {}, Path = {} }}", number_, path_.Text());
}

} // namespace Veltor::Yarv2
