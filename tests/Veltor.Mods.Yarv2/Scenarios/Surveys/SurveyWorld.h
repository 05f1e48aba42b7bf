/*
 * Builds a started simulation world in which a test picks a placement outcome by picking a
 * descriptor name. The constructor registers the descriptors, each with a mover whose answer is
 * fixed beforehand, then calls Start and sets the shared exit status to Running. The destructor
 * sets that status again, so a run that changed it does not affect the next test. Settings
 * supplies limits small enough for a test, and Lines reads back what a run wrote into the support
 * folder.
 */
#pragma once

// A small match world for the survey runners' tests: entity types that
// stand on any cell ("tank", "jeep"), on none ("brick"), may be owned by
// nobody present ("ghost"), fail to be built ("bomb") or fly ("jet"), and a
// temporary support folder for the run files.

#include "../../../Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Match/OwnerRestrictionConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/World/SelectableConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2::Testing {

// A mover of the test: enters the cells the test lets it, and takes slots
// when it shares cells.
class StandConfig : public Common::Testing::MadeBy, public Common::MoverConfig {
public:
    // The entry answer and the slot use are fixed here for the life of the trait; make is handed
    // to MadeBy as the way to build the entity's object.
    StandConfig(bool enters, bool shares = false, Factory make = DefaultMake())
        : MadeBy(std::move(make)), enters_(enters), shares_(shares) {}
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return enters_;
    }
    bool UsesSlots() const override { return shares_; }
    // The factory builds a new Spot on each call, so two entities of one type never share an
    // object.
    static Factory DefaultMake() {
        return [] { return std::make_unique<Common::Testing::Spot>(Int3Position(2048, 2048, 0)); };
    }
    static const TypeInfo& StaticType() {
        // The description is built on the first call and kept, so Type and StaticType return the
        // same reference.
        static const TypeInfo& info = TypeInfo::Describe<StandConfig>("SurveyStandConfig")
                                          .Base<Common::Testing::MadeBy>()
                                          .Interface<Common::MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool enters_;
    bool shares_;
};

struct SurveyWorld : Common::Testing::RulesWorld {
    explicit SurveyWorld(WorldKind worldKind = WorldKind::Match) {
        kind = worldKind;
        // One health and one selectable object serve jeep, apc and ^base alike; tank has neither,
        // which is what sets it apart from them.
        auto health = std::make_shared<Common::HealthConfig>();
        auto selectable = std::make_shared<Common::SelectableConfig>();
        AddDescriptor("tank", {std::make_shared<StandConfig>(true)});
        AddDescriptor("jeep", {std::make_shared<StandConfig>(true), health, selectable});
        AddDescriptor("apc", {std::make_shared<StandConfig>(true), health, selectable});
        AddDescriptor("^base", {std::make_shared<StandConfig>(true), health, selectable});
        AddDescriptor("brick", {std::make_shared<StandConfig>(false)});
        auto restriction = std::make_shared<Common::OwnerRestrictionConfig>();
        restriction->AllowedOwners = {"Nobody"};
        AddDescriptor("ghost", {std::make_shared<StandConfig>(true), restriction});
        auto onlyBot = std::make_shared<Common::OwnerRestrictionConfig>();
        onlyBot->AllowedOwners = {"Multi2"};
        AddDescriptor("botonly", {std::make_shared<StandConfig>(true), onlyBot});
        // The mover lets the bomb onto any cell, so the placement check passes and the error comes
        // from the factory when the object is built.
        AddDescriptor("bomb", {std::make_shared<StandConfig>(true, false, []() -> std::unique_ptr<Object> {
                          throw InvalidOperationError("the bomb cannot be built");
                      })});
        AddDescriptor("jet", {std::make_shared<Common::AirMoverConfig>()});
        Start();
        EngineExitStatus::Set(EngineExitStatus::Running);
    }
    ~SurveyWorld() { EngineExitStatus::Set(EngineExitStatus::Running); }

    // The run name is fixed; a test that needs a longer observation or a tighter limit passes its
    // own numbers in place of 2 and 25 ticks.
    static ScenarioSettingsC Settings(int32_t observeTicks = 2, int32_t caseTickLimit = 25) {
        ScenarioSettingsC settings = ScenarioSettingsC::CreateEnabled(1);
        settings.RunName = "run";
        settings.ObserveTicks = observeTicks;
        settings.CaseTickLimit = caseTickLimit;
        return settings;
    }

    ::Veltor::Testing::TempSupportDirectory support;
};

inline std::vector<std::string> Lines(const std::filesystem::path& path) {
    return ::Veltor::Testing::ReadFileLines(path);
}

} // namespace Veltor::Yarv2::Testing
