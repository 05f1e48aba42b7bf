#pragma once

// One value for every participant of a match (non-playing participants
// included), made once from a world's participants and then read by
// participant or by the participant's index. A small value: copies share the
// same storage. A default-constructed table holds nothing and is not usable.

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor {

template <class T>
class PerParticipantTable {
public:
    PerParticipantTable() = default;

    // Calls the factory once per participant, in index order, with the
    // participant and its index. InvalidOperationError for a world without
    // participants; ArgumentError when a participant is listed twice.
    template <class Factory>
    requires std::is_invocable_r_v<T, Factory&, ParticipantObject&, int32_t>
    PerParticipantTable(const SimulationWorld& world, Factory factory) : storage_(std::make_shared<Storage>()) {
        const std::vector<ParticipantObject*>& participants = world.Participants();
        if (participants.empty())
            throw InvalidOperationError("A per-participant table needs a world with participants.");
        storage_->Values.reserve(participants.size());
        for (std::size_t i = 0; i < participants.size(); ++i) {
            ParticipantObject* p = participants[i];
            storage_->Values.push_back(factory(*p, static_cast<int32_t>(i)));
            storage_->Index.Add(p, i);
        }
    }
    // The same with a factory of the participant alone.
    template <class Factory>
    requires(std::is_invocable_r_v<T, Factory&, ParticipantObject&> &&
             !std::is_invocable_r_v<T, Factory&, ParticipantObject&, int32_t>)
        PerParticipantTable(const SimulationWorld& world, Factory factory)
        : PerParticipantTable(world, [&factory](ParticipantObject& p, int32_t) { return factory(p); }) {}

    int32_t Count() const { return static_cast<int32_t>(Data().Values.size()); }

    // KeyNotFoundError for a participant that is not in the table.
    T& operator[](const ParticipantObject& participant) const {
        const std::size_t* i = Data().Index.Find(&participant);
        if (i == nullptr)
            throw KeyNotFoundError("The participant '" + participant.InternalName() +
                                   "' is not in the per-participant table.");
        return storage_->Values[*i];
    }
    // IndexOutOfRangeError outside 0 .. Count - 1.
    T& operator[](int32_t index) const {
        if (index < 0 || index >= Count()) throw IndexOutOfRangeError();
        return storage_->Values[static_cast<std::size_t>(index)];
    }

    bool ContainsKey(const ParticipantObject& participant) const { return Data().Index.Contains(&participant); }
    // The participant's value, or null when it is not in the table.
    T* TryGetValue(const ParticipantObject& participant) const {
        const std::size_t* i = Data().Index.Find(&participant);
        return i == nullptr ? nullptr : &storage_->Values[*i];
    }

    // The values in index order.
    std::vector<T>& Values() const { return Data().Values; }
    // The participants in index order.
    std::vector<ParticipantObject*> Participants() const {
        std::vector<ParticipantObject*> result;
        result.reserve(Data().Index.Count());
        for (const auto& [p, i] : Data().Index) result.push_back(const_cast<ParticipantObject*>(p));
        return result;
    }

    auto begin() const { return Values().begin(); }
    auto end() const { return Values().end(); }

private:
    struct Storage {
        std::vector<T> Values;
        OrderedMap<const ParticipantObject*, std::size_t> Index;
    };

    Storage& Data() const {
        if (storage_ == nullptr) throw NullReferenceError("The per-participant table was never filled.");
        return *storage_;
    }

    std::shared_ptr<Storage> storage_;
};

} // namespace Veltor
