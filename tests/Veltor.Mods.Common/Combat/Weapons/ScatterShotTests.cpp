#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "../../Helpers/RulesWorld.h"
#include "../../World/TinyWave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScatterShotTests {

using ::Veltor::Testing::RecordingSoundOutput;

// The table is keyed in lower case and the lookup folds the asked name to match. The error for a
// missing weapon therefore quotes the folded name: "Big.Gun" is reported as 'big.gun'.
TEST(ScatterShotTests, WeaponNamesResolveWithoutRegardToCase) {
    RuleSet::WeaponTable table;
    auto cannon = std::make_shared<WeaponDefinition>();
    table.Add("cannon", cannon);
    EXPECT_EQ(&ResolveWeaponName(table, "CANNON"), cannon.get());
    const std::vector<std::string> names = {"Cannon", "cannon"};
    // One result per given name, in order. Two spellings of the same weapon yield its pointer
    // twice; duplicates are not merged.
    EXPECT_EQ(ResolveWeaponNames(table, names), (std::vector<const WeaponDefinition*>{cannon.get(), cannon.get()}));
    try {
        ResolveWeaponName(table, "Big.Gun");
        ADD_FAILURE() << "a missing weapon resolved";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("'big.gun'"), std::string::npos) << error.what();
    }
}

// Does nothing on a tick, so it never takes itself out of the world and can be counted after the
// frame.
class Shell final : public WorldEffect {
public:
    void Tick(SimulationWorld&) override {}
};

// Makes a shell per launch (or none) and keeps what it was handed.
class ShellMaker final : public ProjectileDefinition {
public:
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override {
        // Recorded before the decision to make a shell, so a launch that yields nothing still
        // leaves an entry. The callback is read at this moment; without one a default position is
        // stored.
        Sources.push_back(args.CurrentSource ? args.CurrentSource() : Int3Position());
        if (!MakesShell) return nullptr;
        return std::make_unique<Shell>();
    }
    bool MakesShell = true;
    // Mutable because Create is const, yet has to record.
    mutable std::vector<Int3Position> Sources;
};

// The loader and boom.wav must be in place before AttachContent hands them to the player. The
// player is a global, so two of these worlds must not be alive at once; the tests build them one
// after another.
struct ShotWorld {
    ShotWorld() {
        loaders.push_back(std::make_unique<WavSoundLoader>());
        files.Set("boom.wav", Testing::TinyWave("boom"));
        SoundPlayer::Install(std::make_unique<SoundPlayer>(std::make_unique<RecordingSoundOutput>(output), settings))
            .AttachContent(loaders, files);
        rules.Start();
        thrower = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0));
        SoundPlayer::Current()->SetListenerPosition(Int3Position(2048, 2048, 0));
    }
    // Runs before the members are destroyed, so the player goes while the settings, loaders and
    // files it was given still exist.
    ~ShotWorld() { SoundPlayer::Uninstall(); }
    std::size_t Effects() { return rules.World().Effects().size(); }

    SoundSettings settings;
    // Shared with the output that the player takes over, which lets a test read Played without
    // reaching into the player.
    std::shared_ptr<RecordingSoundOutput::Shared> output = std::make_shared<RecordingSoundOutput::Shared>();
    std::vector<std::unique_ptr<Object>> loaders;
    ::Veltor::Testing::MemoryFileSystem files;
    Testing::RulesWorld rules;
    SimEntity* thrower = nullptr;
};

TEST(ScatterShotTests, AShotLaunchesItsProjectileAndSoundsOnlyWithAProjectile) {
    struct Case {
        const char* Name;
        bool Projectile;
        bool MakesShell;
        std::vector<std::string> Report;
        std::size_t Effects;
        std::size_t Sounds;
    };
    const Case cases[] = {
        {"projectile and report", true, true, {"boom.wav"}, 1, 1},
        {"empty report: silent", true, true, {}, 1, 0},
        {"no projectile: nothing", false, true, {"boom.wav"}, 0, 0},
        {"nothing made: the report still plays", true, false, {"boom.wav"}, 0, 1},
    };
    for (const Case& c : cases) {
        ShotWorld w;
        auto maker = std::make_shared<ShellMaker>();
        maker->MakesShell = c.MakesShell;
        WeaponDefinition weapon;
        if (c.Projectile) weapon.projectile = maker;
        weapon.Report = c.Report;
        ProjectileArgs args;
        args.Weapon = &weapon;
        auto source = std::make_shared<ScatterSource>(ScatterSource{w.thrower});
        // The task is only queued here and runs inside Tick below. It works with the args' raw
        // pointer to the weapon, so the weapon has to live until that tick is over.
        w.rules.World().AddFrameEndTask(ScatterShotTask(args, source));
        EXPECT_EQ(w.Effects(), 0u) << c.Name; // only at the end of the frame
        w.rules.World().Tick();
        EXPECT_EQ(w.Effects(), c.Effects) << c.Name;
        EXPECT_EQ(w.output->Played.size(), c.Sounds) << c.Name;
        // The maker is asked once whenever the weapon has a projectile, even if it returns null.
        // The last case shows it: one source, no effect, one sound.
        EXPECT_EQ(maker->Sources.size(), c.Projectile ? 1u : 0u) << c.Name;
    }
}

TEST(ScatterShotTests, ShotsOfOneRunReadTheSourceCentreAnew) {
    ShotWorld w;
    auto maker = std::make_shared<ShellMaker>();
    WeaponDefinition weapon;
    weapon.projectile = maker;
    auto source = std::make_shared<ScatterSource>(ScatterSource{w.thrower});
    ProjectileArgs args;
    args.Weapon = &weapon;
    args.CurrentFacing = ZeroFacing;
    // A callback, not a stored position: it looks up the thrower's place whenever it is called, so
    // one args object serves a whole run of shots.
    args.CurrentSource = SourceCentreOf(source);
    LaunchScatterShot(w.rules.World(), args, *source);
    // Moves the thrower between two launches that use the same args. The second launch must record
    // (3072, 1024, 0), not the place of the first.
    w.thrower->Get<Testing::Spot>().at = Int3Position(3072, 1024, 0);
    LaunchScatterShot(w.rules.World(), args, *source);
    EXPECT_EQ(maker->Sources, (std::vector<Int3Position>{Int3Position(2048, 2048, 0), Int3Position(3072, 1024, 0)}));
    EXPECT_EQ(args.CurrentFacing(), TurnAngle(0));

    ScatterSource none;
    // The args still hold the working callback of the first source, so the exception comes from
    // the empty source handed in beside them.
    EXPECT_THROW(LaunchScatterShot(w.rules.World(), args, none), NullReferenceError);
}

} // namespace ScatterShotTests
} // namespace Veltor::Common
