#include "Veltor.Mods.Yarv2/StorageValues/Records/ListingResult.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

std::shared_ptr<const ListingResult::Items> CopyItems(const std::optional<ListingResult::Items>& items) {
    static const std::shared_ptr<const ListingResult::Items> empty = std::make_shared<const ListingResult::Items>();
    if (!items) throw ArgumentNullError("items", "A listing needs its items.");
    if (items->empty()) return empty;
    return std::make_shared<const ListingResult::Items>(*items);
}

ObjectRef RequireSource(ObjectRef source) {
    if (!source) throw ArgumentNullError("source", "A listing needs the source it was read from.");
    return source;
}

} // namespace

ListingResult::ListingResult(const std::optional<Items>& items, ObjectRef source, int64_t firstValue,
                             int64_t secondValue, ObjectRef extra)
    : items_(CopyItems(items)), source_(RequireSource(std::move(source))), firstValue_(firstValue),
      secondValue_(secondValue), extra_(std::move(extra)) {}

} // namespace Veltor::Yarv2
