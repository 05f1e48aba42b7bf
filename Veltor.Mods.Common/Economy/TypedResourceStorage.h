#pragma once

// An entity's store of resources by type under one total capacity: the
// types it accepts start at 0, in the configured order. Add and Take answer
// what they could not store or give. A gatherer fills it as its resource
// storage.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Interfaces/ResourceStorage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class TypedResourceStorageConfig final : public ComponentConfig {
public:
    std::vector<std::string> AcceptedTypes;
    int32_t Capacity = 28;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TypedResourceStorage final : public Object, public SyncedComponent, public ResourceStorage {
public:
    using Amounts = OrderedMap<std::string, int32_t>;

    explicit TypedResourceStorage(const TypedResourceStorageConfig& config);

    const TypedResourceStorageConfig& Config() const noexcept { return config_; }
    bool Accepts(std::string_view type) const;
    // Stores as much as the capacity leaves room for and answers the rest;
    // a type it does not accept comes back whole.
    int32_t Add(std::string_view type, int32_t amount);
    // Takes as much as the type holds and answers what was missing; a type
    // it does not accept comes back whole.
    int32_t Take(std::string_view type, int32_t amount);
    int32_t Capacity() const noexcept override { return config_.Capacity; }
    const Amounts& Contents() const noexcept { return amounts_; }
    int32_t Total() const noexcept override { return total_; }
    void SetTotal(int32_t total) noexcept { total_ = total; }
    // Every amount shifted left by its type name's length (mod 32), summed
    // with 32-bit wrap-around in the store's order.
    int32_t SyncValue() const noexcept;

    // ResourceStorage: an offer is stored type by type as Add stores it;
    // what it holds leaves out the types it holds none of.
    int32_t RoomFor(const std::string& type) const override;
    bool Offer(ResourceAmounts& offered) override;
    void Remove(const std::string& type, int32_t amount) override;
    ResourceAmounts Held() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Amounts amounts_;
    const TypedResourceStorageConfig& config_;
    int32_t total_ = 0;
};

} // namespace Veltor::Common
