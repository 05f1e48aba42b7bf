/*
 * Builds the world that impact run tests play in and the controllers that run in it. Constructing
 * ImpactRun starts the world and then fills its stores of weapons, sounds and loaders;
 * Controller() and Configure() give a controller lookups that read the weapon and sequence stores
 * at each call, so later changes by a test are seen. Those lookups point into the fixture, which
 * therefore has to outlive its controllers. The engine's exit status is shared by all tests in the
 * process and is reset at both ends of a run.
 */
#pragma once

// A match for the impact run's tests: a 16x16 map whose columns from 10 on
// are water, both subject types, the catalogue's weapons (warheads that fit
// their definitions), sprite sequences that show frame 0 and short WAV
// tones for the catalogue's sounds; with the helpers that read the run's
// files.

#include "../../../Veltor.Mods.Common/Audio/WaveFileBuilder.h"
#include "../../../Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/SpawnEffectImpact.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioControllerA.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2::ImpactRunFixture {

namespace fs = std::filesystem;

// Disabled settings start from the enabled ones too, so the two differ in the Enabled flag alone.
inline ScenarioSettingsB Settings(bool enabled = true) {
    ScenarioSettingsB settings = ScenarioSettingsB::CreateEnabled(300);
    settings.Enabled = enabled;
    settings.RunName = "run";
    return settings;
}

// A weapon whose warheads fit the definition: one effect warhead per
// distinct part, valid against the text of every variant that lists it.
inline WeaponDefinition FittingWeapon(const ScenarioDefinition& definition) {
    WeaponDefinition weapon;
    // Holds pointers to the definition's parts and reads them again after the loop, so the lists
    // from PartsFor have to stay alive until then.
    std::vector<std::pair<const ScenarioPart*, std::vector<std::string>>> parts;
    for (const bool alternate : {false, true}) {
        const std::string target(alternate ? ScenarioCase::WaterText : ScenarioCase::GroundText);
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            // Parts are the same only if kind, value, tick offset and expected texts all agree; a
            // difference in one of them, such as the delay, gives a separate warhead.
            auto same = std::find_if(parts.begin(), parts.end(), [&](const auto& entry) {
                const ScenarioPart& p = *entry.first;
                return p.Kind() == part.Kind() && p.Value() == part.Value() && p.TickOffset() == part.TickOffset() &&
                       p.ExpectedTexts() == part.ExpectedTexts();
            });
            // A part listed for both variants ends with two targets, ground then water. Comparing
            // with the last target is enough because one variant is finished before the next
            // begins, so a part repeated within a variant adds nothing.
            if (same == parts.end())
                parts.push_back({&part, {target}});
            else if (same->second.back() != target)
                same->second.push_back(target);
        }
    }
    for (const auto& [part, targets] : parts) {
        auto effect = std::make_shared<Common::SpawnEffectImpact>();
        effect->Image = part->Kind();
        effect->Sequences = {part->Value()};
        // The delay and sounds are copied from the part, so a change to the catalogue reaches the
        // weapon without an edit here.
        effect->Delay = part->TickOffset();
        effect->Sounds = part->ExpectedTexts();
        effect->ValidTargets = TargetTypeSet(targets);
        weapon.warheads.push_back(effect);
    }
    // Each weapon gets exactly one shake, placed after the effect warheads and taking duration and
    // intensity from the definition's two settings. Unlike the effects, it is given no target
    // types here.
    auto shake = std::make_shared<Common::ScreenShakeImpact>();
    shake->Duration = definition.FirstSetting();
    shake->Intensity = definition.SecondSetting();
    shake->MultiplierX = shake->MultiplierY = 1.0f;
    weapon.warheads.push_back(shake);
    return weapon;
}

// Shows frame 0 unless it has none.
class ShownSequence final : public SpriteSequenceBase {
public:
    // The frame number is used only in the error text: while hasFrames is true, every number gets
    // the same frame. The reference points to a member and is valid as long as the sequence lives.
    const SpriteFrame& SpriteForFrame(int32_t frame) const override {
        if (!hasFrames) throw IndexOutOfRangeError(fmt::format("No frame {}.", frame));
        return frame_;
    }
    float Scale() const override { return 1.0f; }
    float AlphaForFrame(int32_t) const override { return 1.0f; }
    bool IgnoresWorldTint() const override { return false; }

    bool hasFrames = true;

private:
    SpriteFrame frame_ = SpriteFrame::CreateDefaultOffset(Sheet::CreateSquare(Sheet::FullColourKind, 16),
                                                          Int2Pair(0, 0), Int2Pair(4, 4), 0, 1.0f);
};

inline std::string Tone() {
    // 960 bytes of 16-bit mono make 480 samples, which is 10 ms at 48000 Hz.
    std::vector<uint8_t> samples(960, 0x40);
    Common::Testing::WaveFileBuilder wave;
    wave.Fmt(1, 1, 48000, 2, 16).Chunk("data", samples);
    return std::string(wave.bytes.begin(), wave.bytes.end());
}

inline std::vector<std::string> Lines(const fs::path& path) { return ::Veltor::Testing::ReadFileLines(path); }

// Expects one JSON value per line. A line that is not complete JSON makes parse throw, so a
// half-written record fails the test, and ordered_json keeps the keys in the order they were
// written.
inline std::vector<nlohmann::ordered_json> StatusLines(const ScenarioControllerA& controller) {
    std::vector<nlohmann::ordered_json> records;
    for (const std::string& line : Lines(controller.RunDirectory() / ScenarioControllerA::StatusFileName))
        records.push_back(nlohmann::ordered_json::parse(line));
    return records;
}

// A 16x16 match whose columns from 10 on are water, with both subject
// types, the catalogue's weapons, sequences and sounds.
struct ImpactRun : Common::Testing::RulesWorld {
    // The hook runs after the map and both subject types are set but before Start(), so a test can
    // still change the world's setup. Anything it puts into weapons under a catalogue name is
    // replaced further down.
    explicit ImpactRun(WorldKind worldKind = WorldKind::Match, std::function<void(ImpactRun&)> before = {}) {
        kind = worldKind;
        mapSize = 16;
        bounds = "1,1,14,14";
        // Only the column decides: 0 to 9 get the first tile and 10 to 15 the second, whatever the
        // row.
        cells.tileOf = [](int32_t u, int32_t) {
            return u >= WaterColumn ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
        };
        AddDescriptor(std::string(ScenarioControllerA::GroundSubjectType), {});
        AddDescriptor(std::string(ScenarioControllerA::WaterSubjectType), {});
        if (before) before(*this);
        Start();
        content->TileSet().targetTypes = {{0, {"ground"}}, {1, {"water"}}};
        // Keys are stored in lower case and the lookup compares them exactly, so a name has to
        // arrive in lower case to be found.
        for (const ScenarioDefinition* definition : ScenarioCatalogue::All())
            weapons[AsciiLowerCase(definition->Name())] =
                std::make_shared<WeaponDefinition>(FittingWeapon(*definition));
        // Tones are made after the hook has run, so a test can add or remove names in soundNames
        // there and change which files exist.
        for (const std::string& name : soundNames) sounds.Set(name, Tone());
        loaders.push_back(std::make_unique<Common::WavSoundLoader>());
        EngineExitStatus::Set(EngineExitStatus::Running);
    }
    // Without this a test that ends with another exit status would pass it on to whatever runs
    // next.
    ~ImpactRun() { EngineExitStatus::Set(EngineExitStatus::Running); }

    // The case list is handed on as it is, including nullopt when none is given. The controller
    // comes back fully configured; a test that constructs its own has to call Configure itself.
    std::unique_ptr<ScenarioControllerA> Controller(std::optional<std::vector<ScenarioCase>> cases = std::nullopt) {
        auto controller = std::make_unique<ScenarioControllerA>(World(), nullptr, Settings(), std::move(cases));
        Configure(*controller);
        return controller;
    }

    // Points the controller at this match's weapons, sequences and sounds.
    void Configure(ScenarioControllerA& controller) {
        controller.SetRecorderSwitch([] { return true; });
        // An unknown name gives null instead of an error, so erasing an entry from weapons is
        // enough to play a missing weapon.
        controller.SetWeaponLookup([this](const std::string& name) -> std::shared_ptr<const WeaponDefinition> {
            auto it = weapons.find(name);
            return it == weapons.end() ? nullptr : it->second;
        });
        // Setting missingSequence to the image, one space and the sequence name hides that single
        // sequence. All other requests get the same object, so clearing hasFrames on it takes the
        // frames from every sequence at once.
        controller.SetSequenceLookup(
            [this](std::string_view image, std::string_view name) -> const SpriteSequenceBase* {
                if (missingSequence == std::string(image) + " " + std::string(name)) return nullptr;
                return &shown;
            });
        // The file system is passed as a pointer to the member, so it too must live as long as the
        // controller uses it.
        controller.SetSoundFiles(&sounds, loaders);
    }

    // Tests can place a case on ground or water relative to this column; the tile function above
    // uses the same constant, so both move together.
    static constexpr int32_t WaterColumn = 10;
    std::map<std::string, std::shared_ptr<WeaponDefinition>> weapons;
    std::string missingSequence;
    ShownSequence shown;
    std::vector<std::string> soundNames = {"explode-small", "explode-air", "splash"};
    ::Veltor::Testing::MemoryFileSystem sounds;
    std::vector<std::unique_ptr<Object>> loaders;
    ::Veltor::Testing::TempSupportDirectory support;
};

} // namespace Veltor::Yarv2::ImpactRunFixture
