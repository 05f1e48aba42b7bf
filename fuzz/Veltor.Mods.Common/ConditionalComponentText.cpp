// Arbitrary bytes as data-tree text of the rules components with flag
// conditions and flag grants: each top-level entry whose key names one of
// them is loaded into that configuration, the rule set runs its loaded
// step, and an entity made of the configurations is ticked while its flags
// are raised and lowered and its granters take grants. Loading and the
// loaded step may refuse the text with the data-tree errors; once the rule
// set stands, nothing may raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Accounts/TypeValueConfig.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamageComponent.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// A two-condition component that raises a flag while it is enabled and not
// paused, and gives it back otherwise.
class PausedFlagConfig final : public TwoConditionComponentConfig {
public:
    std::string Flag;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PausedFlagConfig>("PausedFlagConfig")
                                          .Base<TwoConditionComponentConfig>()
                                          .Field("Flag", &PausedFlagConfig::Flag);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class PausedFlag final : public TwoConditionComponent {
public:
    explicit PausedFlag(const PausedFlagConfig* config) : TwoConditionComponent(config), flag_(config->Flag) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PausedFlag>("PausedFlag").Base<TwoConditionComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& e) override { Update(e); }
    void OnDisabled(SimEntity& e) override { Update(e); }
    void OnSecondConditionMet(SimEntity& e) override { Update(e); }
    void OnSecondConditionLost(SimEntity& e) override { Update(e); }

private:
    void Update(SimEntity& e) {
        if (!IsDisabled() && !IsPaused())
            ObtainFlag(e, flag_, token_);
        else
            GiveBackFlag(e, token_);
    }
    std::string flag_;
    int32_t token_ = NoFlagToken;
};

std::unique_ptr<Object> PausedFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<PausedFlag>(this);
}

std::shared_ptr<ComponentConfig> ConfigFor(std::string_view key) {
    if (key == "TerrainDamage") return std::make_shared<TerrainDamageComponentConfig>();
    if (key == "ExternalFlagGranter") return std::make_shared<ExternalFlagGranterConfig>();
    if (key == "TypeValue") return std::make_shared<TypeValueConfig>();
    if (key == "TypeValueOverride") return std::make_shared<TypeValueOverrideConfig>();
    if (key == "PausedFlag") return std::make_shared<PausedFlagConfig>();
    return nullptr;
}

const std::vector<std::string> FlagNames = {"a", "b", "boost", "c"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<ComponentConfig>> configs;
    std::shared_ptr<const RuleSet> rules;
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            std::shared_ptr<ComponentConfig> config = ConfigFor(entry.Key().View());
            if (config == nullptr || configs.size() >= 8) continue;
            TypedObjectLoader::LoadFieldsFromTextNode(*config, entry.Node());
            configs.push_back(std::move(config));
        }
        table->Add("unit", EntityDescriptor::FromConfigs("unit", configs));
        auto none = std::make_shared<const RuleSet::Table>();
        rules = RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    });
    if (!loaded) return 0;

    ReadOnlyLookup lookup(*table);
    SimulationWorld world;
    world.UseEntityDescriptors(&lookup);
    TypeIndexedSet inits;
    std::shared_ptr<SimEntity> entity = world.CreateEntityInWorld("unit", inits);
    std::vector<ExternalFlagGranter*> granters;
    for (ExternalFlagGranter& g : entity->All<ExternalFlagGranter>()) granters.push_back(&g);
    std::vector<TickingComponent*> ticking;
    for (TickingComponent& t : entity->All<TickingComponent>()) ticking.push_back(&t);

    // The input's bytes drive the run as well: each picks a flag to raise or
    // lower, or a grant, then a tick follows.
    std::vector<int32_t> held;
    int sources[2] = {};
    for (std::size_t i = 0; i < size && i < 256; ++i) {
        const uint8_t b = data[i];
        const std::string& name = FlagNames[b & 3];
        switch ((b >> 2) & 3) {
        case 0: held.push_back(entity->GrantFlag(name)); break;
        case 1:
            if (!held.empty()) {
                if (entity->HasFlagToken(held.back())) entity->RevokeFlag(held.back());
                held.pop_back();
            }
            break;
        case 2:
            for (ExternalFlagGranter* g : granters) {
                int32_t token = g->Grant(*entity, &sources[b & 1], (b >> 4) - 4, b >> 5);
                if (token != NoFlagToken && (b & 0x80) != 0) g->Revoke(*entity, &sources[b & 1], token);
            }
            break;
        default: break;
        }
        world.SetFrameNumber(static_cast<int32_t>(i));
        for (TickingComponent* t : ticking) t->Tick(*entity);
    }
    for (const auto& entry : entity->FlagLevels()) Fuzzing::Check(entry.second >= 0);
    return 0;
}
