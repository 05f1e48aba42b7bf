// Bytes as the life of a second-game carrier's hold: the first byte is the
// capacity (0..8), the next four the weights (0..3) of four passengers,
// then every byte is one operation (reserve, unreserve, load when there is
// room, unload one, the passenger's death) on a hold out of the world, the
// passenger chosen by the byte. A small model of the same operations must
// agree with the hold after each one: the loaded and reserved weights, the
// order of the contents, the loaded flag (one per passenger held), the
// passenger-type flag (one per such passenger held) and the loading flag
// (held while any reservation is open). Once every passenger has left, the
// hold holds no token.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"

#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Yarv2;

void Check(bool condition) {
    if (!condition) std::abort();
}

int32_t Level(const SimEntity& e, const std::string& flag) {
    const int32_t* level = e.FlagLevels().Find(flag);
    return level != nullptr ? *level : 0;
}

struct Model {
    std::vector<int32_t> weights;
    std::vector<int32_t> contents;     // passenger indexes, loading order
    std::vector<int32_t> reservations; // passenger indexes
    std::vector<bool> dead = std::vector<bool>(4, false);
    int32_t Sum(const std::vector<int32_t>& of) const {
        int32_t sum = 0;
        for (int32_t i : of) sum += weights[static_cast<std::size_t>(i)];
        return sum;
    }
    static bool Has(const std::vector<int32_t>& of, int32_t i) {
        return std::find(of.begin(), of.end(), i) != of.end();
    }
    bool Fits(int32_t who, int32_t capacity) const {
        return Sum(contents) + Sum(reservations) + weights[static_cast<std::size_t>(who)] <= capacity;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    auto holdConfig = std::make_shared<CarrierHoldConfig>();
    holdConfig->MaxWeight = data[0] % 9;
    holdConfig->AcceptedTypes = {"infantry"};
    holdConfig->LoadedFlag = "loaded";
    holdConfig->LoadingFlag = "loading";
    holdConfig->PassengerTypeFlags.Add("rider0", "first");
    Model model;
    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<Common::Testing::GridIndexConfig>()}));
    table.Set("hold", EntityDescriptor::FromConfigs("hold", {holdConfig}));
    for (int32_t i = 0; i < 4; ++i) {
        auto rider = std::make_shared<CarriedEntityConfig>();
        rider->CarryType = "infantry";
        rider->Weight = data[1 + i] % 4;
        model.weights.push_back(rider->Weight);
        const std::string name = "rider" + std::to_string(i);
        table.Set(name, EntityDescriptor::FromConfigs(name, {rider}));
    }
    ReadOnlyLookup lookup(table);
    ::Veltor::Testing::DescriptorMapContent content(lookup);
    SimulationWorld world(::Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6", {}), nullptr, WorldKind::Match);
    Common::Testing::AddTwoHostileParticipants(world);

    const TypeIndexedSet none;
    std::shared_ptr<SimEntity> holdEntity = world.CreateEntity(false, "hold", none);
    CarrierHold& hold = holdEntity->Get<CarrierHold>();
    std::vector<std::shared_ptr<SimEntity>> riders;
    for (int32_t i = 0; i < 4; ++i) riders.push_back(world.CreateEntity(false, "rider" + std::to_string(i), none));
    auto rider = [&](int32_t who) -> SimEntity& { return *riders[static_cast<std::size_t>(who)]; };

    for (std::size_t at = 5; at < size && at < 5 + 200; ++at) {
        const int32_t who = data[at] % 4;
        CarriedEntity& passenger = rider(who).Get<CarriedEntity>();
        const bool carried = Model::Has(model.contents, who);
        const bool reserved = Model::Has(model.reservations, who);
        const bool dead = model.dead[static_cast<std::size_t>(who)];
        switch ((data[at] >> 2) % 5) {
        case 0: { // reserve, through the passenger's side
            if (carried || dead) break;
            const bool fits = reserved || model.Fits(who, holdConfig->MaxWeight);
            Check(passenger.Reserve(rider(who), hold) == fits);
            if (fits && !reserved) model.reservations.push_back(who);
            break;
        }
        case 1: // unreserve
            passenger.Unreserve(rider(who));
            std::erase(model.reservations, who);
            break;
        case 2: { // load, as the boarding does: only when the hold has or fits it
            if (carried || dead) break;
            const bool may = reserved || model.Fits(who, holdConfig->MaxWeight);
            Check(hold.HasOrFits(rider(who)) == may);
            if (!may) break;
            hold.Load(rider(who));
            model.contents.push_back(who);
            std::erase(model.reservations, who);
            Check(passenger.ReservedHold() == nullptr);
            break;
        }
        case 3: // unload one
            if (model.contents.empty()) {
                bool raised = false;
                try {
                    hold.UnloadOne(nullptr);
                } catch (const ArgumentError&) {
                    raised = true;
                }
                Check(raised);
                break;
            }
            Check(hold.UnloadOne(nullptr).get() == riders[static_cast<std::size_t>(model.contents.back())].get());
            model.contents.pop_back();
            break;
        default: // the passenger's death notice: its reservation goes
            passenger.OnKilled(rider(who), Common::DamageEvent{});
            model.dead[static_cast<std::size_t>(who)] = true;
            std::erase(model.reservations, who);
            break;
        }
        Check(hold.LoadedWeight() == model.Sum(model.contents));
        Check(hold.ReservedWeight() == model.Sum(model.reservations));
        Check(hold.PassengerCount() == static_cast<int32_t>(model.contents.size()));
        for (std::size_t i = 0; i < model.contents.size(); ++i)
            Check(hold.Passengers()[i].get() == riders[static_cast<std::size_t>(model.contents[i])].get());
        Check(Level(*holdEntity, "loaded") == static_cast<int32_t>(model.contents.size()));
        Check(Level(*holdEntity, "first") ==
              static_cast<int32_t>(std::count(model.contents.begin(), model.contents.end(), 0)));
        Check(Level(*holdEntity, "loading") == (model.reservations.empty() ? 0 : 1));
        Check(hold.LoadingState() == (model.reservations.empty() ? 0 : 1));
    }
    // Everyone leaves: no token may stay behind.
    for (int32_t who = 0; who < 4; ++who) rider(who).Get<CarriedEntity>().Unreserve(rider(who));
    while (!hold.IsEmpty()) hold.UnloadOne(nullptr);
    Check(hold.LoadedTokens().Empty() && hold.LoadingToken() == NoFlagToken);
    for (const char* flag : {"loaded", "loading", "first"}) Check(Level(*holdEntity, flag) == 0);
    for (auto& e : riders) e->ReleaseActions();
    holdEntity->ReleaseActions();
    return 0;
}
