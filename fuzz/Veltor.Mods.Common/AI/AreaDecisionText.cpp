// Arbitrary bytes as the charge-timer module's rules text up to the first
// zero byte: decision trees whose entries are keyed with '@' parts. The
// text may be refused with the data-tree errors (scan radii below 1 among
// them) and nothing else. Every loaded decision then rates positions drawn
// from the rest of the input over a small world of units of all three
// participants; no rating may raise. A "BaseCell" entry of the text that
// parses as a saved cell must save and load back to the same cell.
// The text is also the charge-timer module's saved state for a bot with
// two timers: its waits load with the data-tree errors or take the values
// the text gives the timers' keys (a refused text changes no wait), and
// what is then saved loads back and saves again to the same entries.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManagerConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/AI/BotWorld.h"
#include "Veltor.Mods.Common/Abilities/PlainAbility.h"
#include "Veltor.Mods.Common/Combat/CombatWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// Ground and air units of every participant on the 8 x 8 map.
struct RatedWorld {
    RatedWorld() {
        w.Start();
        for (int32_t i = 0; i < 12; ++i) {
            ParticipantObject* owner = i % 3 == 0 ? w.viewer : i % 3 == 1 ? w.ally : w.enemy;
            std::vector<std::unique_ptr<Object>> more;
            more.push_back(
                std::make_unique<Common::Testing::Kinds>(i % 2 == 0 ? TargetTypeSet{"Ground"} : TargetTypeSet{"Air"}));
            w.Unit(owner, Int3Position(1024 + i * 430, 6000 - i * 350, 0), std::move(more));
        }
    }
    Common::Testing::RulesWorld w;
};

// The bot's charge-timer module with a ready timer of each command.
struct TimerWorld {
    static constexpr std::string_view Commands[] = {"StormCommand", "QuakeCommand"};

    TimerWorld() {
        module = std::make_shared<AiChargeTimerModuleConfig>();
        module->EvaluateDefaultCondition();
        for (std::string_view command : Commands) {
            auto ability = std::make_shared<Common::Testing::PlainAbilityConfig>();
            ability->CommandName = std::string(command);
            ability->BeginsReady = true;
            ability->EvaluateDefaultConditions();
            abilities.push_back(ability);
        }
        world = std::make_unique<Common::Testing::BotWorld>(
            std::vector<std::shared_ptr<ComponentConfig>>{Common::Testing::ControllerOf("normal"),
                                                          std::make_shared<ChargeTimerManagerConfig>(), module},
            false, [this](Common::Testing::RulesWorld& w) {
                w.AddDescriptor("caster", {abilities[0], abilities[1]});
            });
        // The timer manager takes the abilities of entities made with their owner.
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*world->w.enemy));
        world->w.File(world->World().CreateEntityInWorld("caster", values), world->w.enemy);
        // The timers appear in the manager's first tick, after the bot's.
        world->World().Tick();
        world->World().Tick();
        chargeModule = &world->botEntity->Get<AiChargeTimerModule>();
        manager = &world->botEntity->Get<ChargeTimerManager>();
        for (std::string_view command : Commands) Fuzzing::Check(manager->TimerFor(command) != nullptr);
    }

    std::vector<std::pair<std::string, int32_t>> Waits() const {
        std::vector<std::pair<std::string, int32_t>> waits;
        for (const auto& [timer, wait] : chargeModule->Waits()) waits.emplace_back(timer->Key(), wait);
        return waits;
    }
    // Every timer at the given wait, whatever the input before left.
    void Reset(int32_t wait) {
        std::vector<TextEntry> waits;
        for (std::string_view command : Commands) waits.push_back(SavedLeaf(command, std::to_string(wait)));
        std::vector<TextEntry> state;
        state.emplace_back(SharedText(AiChargeTimerModule::WaitsKey), SharedText(), std::move(waits));
        chargeModule->LoadState(TextNode(SharedText(), state));
    }

    std::shared_ptr<AiChargeTimerModuleConfig> module;
    std::vector<std::shared_ptr<Common::Testing::PlainAbilityConfig>> abilities;
    std::unique_ptr<Common::Testing::BotWorld> world;
    AiChargeTimerModule* chargeModule = nullptr;
    ChargeTimerManager* manager = nullptr;
};

std::vector<std::pair<std::string, std::string>> Flatten(const std::optional<std::vector<TextEntry>>& saved) {
    std::vector<std::pair<std::string, std::string>> flat;
    Fuzzing::Check(saved.has_value());
    for (const TextEntry& entry : *saved) {
        flat.emplace_back(std::string(entry.Key().View()), "");
        for (const TextEntry& child : entry.Node().Children())
            flat.emplace_back(std::string(child.Key().View()), std::string(child.Node().Value().View()));
    }
    return flat;
}

void CheckSavedWaits(const TextNode& node) {
    static TimerWorld timers;
    timers.Reset(3);
    const std::vector<std::pair<std::string, int32_t>> before = timers.Waits();
    // What the text gives each timer's key (its first entry of that key).
    std::vector<std::pair<std::string, int32_t>> expected = before;
    // A timer's key given twice is refused by the lookup, a value that is no
    // int32 by its parse; other keys are not looked at.
    const bool parses = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        const TextEntry* list = node.EntryWithKey(AiChargeTimerModule::WaitsKey);
        if (list == nullptr) return;
        for (auto& [key, wait] : expected)
            if (const std::optional<int32_t> value = ParseSavedEntry<int32_t>(list->Node(), key)) wait = *value;
    });
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { timers.chargeModule->LoadState(node); });
    Fuzzing::Check(loaded == parses);
    Fuzzing::Check(timers.Waits() == (loaded ? expected : before));

    const auto saved = timers.chargeModule->SaveState();
    timers.chargeModule->LoadState(TextNode(SharedText(), *saved));
    Fuzzing::Check(timers.Waits() == (loaded ? expected : before));
    Fuzzing::Check(Flatten(timers.chargeModule->SaveState()) == Flatten(saved));
}

void CheckSavedCell(const TextNode& node) {
    std::optional<PackedCell> cell;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { cell = ParseSavedEntry<PackedCell>(node, SavedBaseCellKey); }))
        return;
    if (!cell.has_value()) return;
    const std::vector<TextEntry> saved{SavedLeaf(SavedBaseCellKey, TypedObjectSaver::FormatValueAsText(*cell))};
    const std::optional<PackedCell> again =
        ParseSavedEntry<PackedCell>(TextNode(SharedText(), saved), SavedBaseCellKey);
    Fuzzing::Check(again.has_value() && *again == *cell);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view text = Fuzzing::TakePart(rest);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { entries = ParseTextString(text, "fuzz", true); })) return 0;
    const TextNode node(SharedText(), entries);
    CheckSavedCell(node);
    CheckSavedWaits(node);

    AiChargeTimerModuleConfig config;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { TypedObjectLoader::LoadFieldsFromTextNode(config, node); }))
        return 0;
    static RatedWorld world;
    Fuzzing::ByteReader input{reinterpret_cast<const uint8_t*>(rest.data()), rest.size()};
    for (const AreaDecision& decision : config.Decisions) {
        Fuzzing::Check(decision.CoarseRadius >= 1 && decision.FineRadius >= 1);
        for (int32_t i = 0; i < 8; ++i) {
            const Int3Position at(input.Int32() % 12000, input.Int32() % 12000, 0);
            (void)decision.RateArea(world.w.World(), at, *world.w.enemy);
        }
        std::vector<SimEntity*> all(world.w.index->Entities.begin(), world.w.index->Entities.end());
        (void)decision.RateEntities(all, *world.w.viewer);
    }
    return 0;
}
