// Bytes as a cargo hold's life: the first byte is the capacity (0..8), the
// next four the weights (0..3) of four passengers, then every byte is one
// operation (reserve, unreserve, load when the hold lets it, unload one, by
// passenger index) on a hold out of the world. A small model of the same
// operations must agree with the hold after each one: the loaded and
// reserved weights, the order of the contents, the loaded flag's level (one
// per passenger carried) and the loading flag's (held from the first open
// reservation until any reservation ends), and the weights never exceed the
// capacity.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"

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
using namespace Veltor::Common;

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
    bool loadingHeld = false;
    int32_t Sum(const std::vector<int32_t>& of) const {
        int32_t sum = 0;
        for (int32_t i : of) sum += weights[static_cast<std::size_t>(i)];
        return sum;
    }
    static bool Has(const std::vector<int32_t>& of, int32_t i) {
        return std::find(of.begin(), of.end(), i) != of.end();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    auto holdConfig = std::make_shared<CargoHoldConfig>();
    holdConfig->Capacity = data[0] % 9;
    holdConfig->LoadedFlag = "loaded";
    holdConfig->LoadingFlag = "loading";
    Model model;
    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<Common::Testing::GridIndexConfig>()}));
    table.Set("hold", EntityDescriptor::FromConfigs("hold", {holdConfig}));
    for (int32_t i = 0; i < 4; ++i) {
        auto rider = std::make_shared<PassengerWeightConfig>();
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
    CargoHold& hold = holdEntity->Get<CargoHold>();
    std::vector<std::shared_ptr<SimEntity>> riders;
    for (int32_t i = 0; i < 4; ++i) riders.push_back(world.CreateEntity(false, "rider" + std::to_string(i), none));

    for (std::size_t at = 5; at < size && at < 5 + 200; ++at) {
        const int32_t who = data[at] % 4;
        SimEntity& rider = *riders[static_cast<std::size_t>(who)];
        const int32_t weight = model.weights[static_cast<std::size_t>(who)];
        const bool carried = Model::Has(model.contents, who);
        const bool reserved = Model::Has(model.reservations, who);
        switch ((data[at] >> 2) % 4) {
        case 0: { // reserve (a carried passenger does not board again)
            if (carried) break;
            const bool fits =
                reserved || model.Sum(model.contents) + model.Sum(model.reservations) + weight <= holdConfig->Capacity;
            Check(hold.ReserveRoom(rider) == fits);
            if (fits && !reserved) {
                model.reservations.push_back(who);
                model.loadingHeld = true;
            }
            break;
        }
        case 1: // unreserve
            hold.Unreserve(rider);
            if (reserved) {
                std::erase(model.reservations, who);
                model.loadingHeld = false;
            }
            break;
        case 2: { // load, as the boarding does: only when the hold lets it
            if (carried) break;
            const bool may =
                reserved || model.Sum(model.contents) + model.Sum(model.reservations) + weight <= holdConfig->Capacity;
            Check(hold.CanLoad(rider) == may);
            if (!may) break;
            hold.Load(rider);
            model.contents.push_back(who);
            if (reserved) {
                std::erase(model.reservations, who);
                model.loadingHeld = false;
            }
            break;
        }
        default: // unload one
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
        }
        Check(hold.LoadedWeight() == model.Sum(model.contents));
        Check(hold.ReservedWeight() == model.Sum(model.reservations));
        Check(hold.LoadedWeight() + hold.ReservedWeight() <= holdConfig->Capacity);
        Check(hold.Contents().size() == model.contents.size());
        for (std::size_t i = 0; i < model.contents.size(); ++i)
            Check(hold.Contents()[i].get() == riders[static_cast<std::size_t>(model.contents[i])].get());
        Check(Level(*holdEntity, "loaded") == static_cast<int32_t>(model.contents.size()));
        Check(Level(*holdEntity, "loading") == (model.loadingHeld ? 1 : 0));
        Check(hold.LoadingState() == (model.reservations.empty() ? 0 : 1));
    }
    for (auto& e : riders) e->ReleaseActions();
    holdEntity->ReleaseActions();
    return 0;
}
