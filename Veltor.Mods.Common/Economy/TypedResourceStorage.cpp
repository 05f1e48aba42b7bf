/*
 * Keeps amounts per resource type together with a running total that all types share against one
 * capacity. Add and Take change an amount and the total in the same step, so that capacity tests
 * need no summing. The resource storage calls go through them: Offer stores by Add and Remove
 * draws by Take.
 */
#include "Veltor.Mods.Common/Economy/TypedResourceStorage.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> TypedResourceStorageConfig::Create(EntityInitContext&) const {
    return std::make_unique<TypedResourceStorage>(*this);
}

const TypeInfo& TypedResourceStorageConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TypedResourceStorageConfig>("TypedResourceStorageConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AcceptedTypes", &TypedResourceStorageConfig::AcceptedTypes)
                                      .Field("Capacity", &TypedResourceStorageConfig::Capacity)
                                      .Creatable();
    return info;
}

// A type listed twice gets one entry. No entry is added after this, so a failed lookup in Add,
// Take or RoomFor means the type is not accepted.
TypedResourceStorage::TypedResourceStorage(const TypedResourceStorageConfig& config) : config_(config) {
    for (const std::string& type : config.AcceptedTypes)
        if (!amounts_.Contains(type)) amounts_.Add(type, 0);
}

bool TypedResourceStorage::Accepts(std::string_view type) const {
    return std::find(config_.AcceptedTypes.begin(), config_.AcceptedTypes.end(), type) != config_.AcceptedTypes.end();
}

int32_t TypedResourceStorage::Add(std::string_view type, int32_t amount) {
    int32_t* held = amounts_.Find(type);
    if (held == nullptr) return amount;
    // The room test in 64 bits, so that a large amount cannot wrap past it.
    if (static_cast<int64_t>(total_) + amount > config_.Capacity) {
        // With capacity 28 and a total of 20, adding 10 would reach 30: room is 8, the total
        // becomes 28 and 2 is returned.
        const int32_t room = config_.Capacity - total_;
        *held += room;
        total_ = config_.Capacity;
        return amount - room;
    }
    *held += amount;
    total_ += amount;
    return 0;
}

int32_t TypedResourceStorage::Take(std::string_view type, int32_t amount) {
    int32_t* held = amounts_.Find(type);
    if (held == nullptr) return amount;
    // Holding 5 and asked for 8, it gives 5, lowers the total by 5 and returns 3. A request for
    // exactly the held amount takes the path below and returns 0.
    if (*held < amount) {
        const int32_t had = *held;
        total_ -= had;
        *held = 0;
        return amount - had;
    }
    *held -= amount;
    total_ -= amount;
    return 0;
}

// The room is shared, so each accepted type gets the same answer. SetTotal can put the total above
// the capacity, and the clamp then gives 0 instead of a negative room.
int32_t TypedResourceStorage::RoomFor(const std::string& type) const {
    if (amounts_.Find(type) == nullptr) return 0;
    return std::max(config_.Capacity - total_, 0);
}

// Overwrites each positive amount with what did not fit and returns true if anything remains.
// Earlier entries get the room first: offering 20 and 15 to an empty store of 28 leaves 0 and 7.
bool TypedResourceStorage::Offer(ResourceAmounts& offered) {
    bool left = false;
    for (auto& [type, amount] : offered) {
        if (amount > 0) amount = Add(type, amount);
        left = left || amount > 0;
    }
    return left;
}

void TypedResourceStorage::Remove(const std::string& type, int32_t amount) { Take(type, amount); }

ResourceAmounts TypedResourceStorage::Held() const {
    ResourceAmounts held;
    for (const auto& [type, amount] : amounts_)
        if (amount != 0) held.emplace_back(type, amount);
    return held;
}

int32_t TypedResourceStorage::SyncValue() const noexcept {
    uint32_t sum = 0;
    // Unsigned arithmetic makes the wrap-around well defined, and the mask keeps the shift below
    // the 32-bit width. For example, 3 of a type with a four-letter name adds 3 << 4 = 48.
    for (const auto& [type, amount] : amounts_) sum += static_cast<uint32_t>(amount) << (type.size() & 31);
    return static_cast<int32_t>(sum);
}

const TypeInfo& TypedResourceStorage::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TypedResourceStorage>("TypedResourceStorage")
                                      .Interface<SyncedComponent>()
                                      .Interface<ResourceStorage>()
                                      .Property("Total", &TypedResourceStorage::Total, &TypedResourceStorage::SetTotal)
                                      .Property("SyncValue", &TypedResourceStorage::SyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
