#pragma once

// What the flight tests build on: a 16 x 16 world of the shared rules'
// tests on a diamond grid whose columns from u = 8 are raised, with a flying body "missile" made of
// the test's altitude rules and a sight; "slow" is the same body with a
// speed modifier of the given percentage, "child" one with a child link.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Flight/ModeAction.h"

#include "Veltor.Mods.Common/Movement/GroundWorld.h"

#include <functional>
#include <memory>
#include <string>

namespace Veltor::Yarv2::Testing {

class SpeedPercent final : public Object, public Common::SpeedModifierSource {
public:
    explicit SpeedPercent(int32_t percent) : percent_(percent) {}
    int32_t SpeedPercentage() const override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SpeedPercent>("FlightTestSpeedPercent").Interface<Common::SpeedModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

struct FlightWorld : Common::Testing::RulesWorld {
    static constexpr int32_t RaisedColumn = 8;

    // The bodies fly by the rules given, else by the defaults; more adds
    // further entity types before the world starts.
    explicit FlightWorld(int32_t slowPercent = 0, std::shared_ptr<AltitudeComponentConfig> rules = nullptr,
                         const std::function<void(FlightWorld&)>& more = nullptr)
        : config(rules != nullptr ? std::move(rules) : std::make_shared<AltitudeComponentConfig>()) {
        mapSize = 16;
        bounds = "1,1,14,14";
        shapeRules = "Type: Diamond\nMaximumTerrainHeight: 4\n";
        cells.heightOf = [](int32_t u, int32_t) { return static_cast<uint8_t>(u >= RaisedColumn ? 3 : 0); };
        using Common::Testing::MadeBy;
        auto sight = std::make_shared<MadeBy>([] { return std::make_unique<Common::Testing::Sight>(); });
        auto slow = std::make_shared<MadeBy>([slowPercent] { return std::make_unique<SpeedPercent>(slowPercent); });
        AddDescriptor("missile", {config, sight});
        AddDescriptor("slow", {slow, config, sight});
        AddDescriptor("child", {config, sight, std::make_shared<ChildLinkConfig>()});
        if (more) more(*this);
        Start();
    }
    ~FlightWorld() {
        for (auto& e : kept)
            if (e->InWorld() && !e->Disposed()) World().RemoveEntity(*e);
        for (auto& e : kept) e->ReleaseActions();
        kept.clear();
    }

    // A body at the position, out of the world.
    SimEntity& Make(Int3Position at, TurnAngle yaw = TurnAngle::Zero, const std::string& name = "missile") {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<Common::CenterPositionInit>(at));
        inits.Add(std::make_shared<Common::FacingInit>(yaw));
        auto e = World().CreateEntity(false, name, inits);
        e->SetOwner(viewer);
        kept.push_back(e);
        return *e;
    }
    // A body launched from the position at the target.
    SimEntity& Launch(Int3Position from, Int3Position to, TurnAngle yaw = TurnAngle::Zero) {
        SimEntity& e = Make(from, yaw);
        BodyOf(e).SetTarget(CommandTarget::Position(to));
        World().AddEntity(e);
        return e;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }
    // A cell of the raised ground.
    PackedCell RaisedCell() {
        for (PackedCell cell : World().Map()->AllCells())
            if (Ground(World().Map()->CellCentre(cell)) > 0) return cell;
        return PackedCell(0, 0);
    }
    // The terrain's height under the position.
    int32_t Ground(Int3Position at) { return at.Z - World().Map()->HeightAboveTerrain(at); }

    static AltitudeComponent& BodyOf(const SimEntity& e) { return e.Get<AltitudeComponent>(); }
    static ModeAction* FlightOf(const SimEntity& e) {
        return e.ActionHead() != nullptr ? TypeCast<ModeAction>(e.ActionHead().get()) : nullptr;
    }
    static int32_t Level(const SimEntity& e, const std::string& flag) {
        const int32_t* level = e.FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }

    std::shared_ptr<AltitudeComponentConfig> config;
};

} // namespace Veltor::Yarv2::Testing
