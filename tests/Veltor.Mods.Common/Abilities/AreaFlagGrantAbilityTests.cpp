/*
 * Checks an ability that grants a flag to the units on a footprint, and the input mode that aims
 * it. A test builds a GrantWorld, makes its config edits before Start, and places units
 * afterwards. Grants are checked by handing the ability a command and reading the granters back;
 * aiming is checked by entering the mode and asking it about cells, ticks and pointer input. The
 * caster is the source of the ability's grants, so a grant made earlier in its name uses up the
 * cap and turns that unit into one that must be refused.
 */
#include "Veltor.Mods.Common/Abilities/AreaFlagGrantAbility.h"

#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityVoice.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Aiming/FootprintTargetInputMode.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"

#include "../Combat/ShotWorld.h"
#include "TargetedAbilityWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AreaFlagGrantAbilityTests {

using Testing::CellMiddle;

// Writes down every voice it is asked to play; it knows only "Action".
class HeardVoice final : public Object, public EntityVoice {
public:
    // Keeps a pointer to the caller's vector, which must still exist whenever a voice is played.
    explicit HeardVoice(std::vector<std::string>& log) : log_(&log) {}
    bool HasVoice(std::string_view voice) const override { return voice == "Action"; }
    // Logs without consulting HasVoice, so a request for a voice other than "Action" would show up
    // in the log and fail the comparison.
    void PlayVoice(SimEntity&, std::string_view voice) override { log_->emplace_back(voice); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HeardVoice>("GrantTestVoice").Interface<EntityVoice>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

// Three footprint cells in a row, granting "boost"; each source may hold one
// permanent grant of a target. The world shows the shot sprites ("smoke"
// has the sequence "a").
struct GrantWorld : Testing::TargetedAbilityWorld<AreaFlagGrantAbilityConfig> {
    GrantWorld() {
        config->FlagNames = {"boost"};
        // The space and the tab are there to be skipped: what remains is "xxx", which fills the 3
        // by 1 size exactly.
        config->Footprint = "x x\tx";
        config->FootprintSize = {3, 1};
        boost.FlagName = "boost";
        // With a cap of one, a single earlier grant by the caster is enough to make this granter
        // refuse the next one.
        boost.PerSourceCap = 1;
        other.FlagName = "other";
        w.worldParts.push_back([this] { return sequences.Part(); });
    }
    void Start() {
        // The base is named in full because this Start hides it; an unqualified call would find
        // only the version without arguments.
        Testing::TargetedAbilityWorld<AreaFlagGrantAbilityConfig>::Start(
            CellMiddle(2, 2),
            {std::make_shared<Testing::MadeBy>([this] { return std::make_unique<HeardVoice>(voices); })});
    }
    AreaFlagGrantAbility& Ability() { return caster->Get<AreaFlagGrantAbility>(); }
    // A unit of the owner on the cell with a granter of "boost" (and first
    // one of "other" when asked).
    SimEntity* Target(ParticipantObject* owner, int32_t x, int32_t y, bool otherFirst = false) {
        std::vector<std::unique_ptr<Object>> parts;
        // The order matters: an ability that looked only at a unit's first granter would miss
        // "boost" behind "other".
        if (otherFirst) parts.push_back(std::make_unique<ExternalFlagGranter>(&other));
        parts.push_back(std::make_unique<ExternalFlagGranter>(&boost));
        return w.Unit(owner, CellMiddle(x, y), std::move(parts));
    }
    // Searches by flag name because a unit may hold two granters. It throws when there is none, so
    // a wrongly built unit fails the test instead of handing back a bad reference.
    static ExternalFlagGranter& Boost(SimEntity& e) {
        for (ExternalFlagGranter& g : e.All<ExternalFlagGranter>())
            if (g.Config().FlagName == "boost") return g;
        throw std::logic_error("no boost granter");
    }
    void Enter() {
        Testing::TargetedAbilityWorld<AreaFlagGrantAbilityConfig>::Enter([this] {
            return std::make_unique<FootprintTargetInputMode>(World(), config->CommandName, *manager, Ability());
        });
    }
    FootprintTargetInputMode* Mode() {
        return Testing::TargetedAbilityWorld<AreaFlagGrantAbilityConfig>::Mode<FootprintTargetInputMode>();
    }

    Testing::ShotSequences sequences;
    ExternalFlagGranterConfig boost;
    ExternalFlagGranterConfig other;
    std::vector<std::string> voices;
};

TEST(AreaFlagGrantAbilityTest, TheTargetsAreTheQualifyingEntitiesOnTheFootprintFirstSeenFirst) {
    GrantWorld g;
    g.Start();
    // Filed against the footprint's order, and around it.
    SimEntity* right = g.Target(g.w.viewer, 6, 5);
    SimEntity* middle = g.Target(g.w.ally, 5, 5);
    SimEntity* left = g.Target(g.w.viewer, 4, 5);
    // Aimed at (5,5), the footprint covers (4,5) to (6,5). These three units stand just outside
    // it, one past each end and one in the neighbouring row. The enemy after them stands inside,
    // but the default mask leaves it out.
    g.Target(g.w.viewer, 3, 5);
    g.Target(g.w.viewer, 7, 5);
    g.Target(g.w.viewer, 5, 4);
    g.Target(g.w.enemy, 5, 5);
    g.w.Unit(g.w.viewer, CellMiddle(5, 5)); // no granter
    // The index reports the middle one twice: it is still one target.
    g.w.index->Entities.push_back(middle);

    EXPECT_EQ(g.Ability().FootprintCharacters(), "xxx");
    // The units were made right, middle, left, yet they are expected left to right, so the
    // footprint's cell order decides and not the order of creation.
    EXPECT_EQ(g.Ability().TargetsAt(PackedCell(5, 5)), (std::vector<SimEntity*>{left, middle, right}));

    g.Ability().CarryOut(*g.caster, g.Command(PackedCell(5, 5)), *g.manager);
    for (SimEntity* e : {left, middle, right}) {
        // Permanent grants are filed by source: the key is the granting entity, and the value
        // holds that source's grants.
        const auto& grants = GrantWorld::Boost(*e).PermanentGrants();
        ASSERT_EQ(grants.Count(), 1);
        EXPECT_EQ(grants.begin()->first, g.caster.get()) << "the ability's entity is the source";
        EXPECT_EQ(grants.begin()->second.size(), 1u) << "granted once";
    }
    // Three units were granted the flag, but the voice is heard once: it belongs to the command,
    // not to each target.
    EXPECT_EQ(g.voices, std::vector<std::string>{"Action"});
}

TEST(AreaFlagGrantAbilityTest, OnlyAcceptingGrantersOfOwnersWithinTheMaskQualify) {
    struct Case {
        const char* Name;
        int32_t Mask;
        int Owner; // 0 viewer, 1 ally, 2 enemy
        bool OtherFlagFirst;
        bool SourceCapped;
        bool Target;
    };
    // Mask 4 takes the owner's units and the ally's and leaves out the enemy's; mask 1 takes the
    // enemy's and leaves out the ally's.
    const Case cases[] = {
        {"own", 4, 0, false, false, true},
        {"ally", 4, 1, false, false, true},
        {"enemy under the default mask", 4, 2, false, false, false},
        {"enemy under a hostile mask", 1, 2, false, false, true},
        {"ally under a hostile mask", 1, 1, false, false, false},
        {"a matching granter after another flag's", 4, 0, true, false, true},
        {"the granter refuses the source", 4, 0, false, true, false},
    };
    for (const Case& c : cases) {
        GrantWorld g;
        g.config->RelationshipMask = c.Mask;
        g.Start();
        // The order has to match the numbers in Case::Owner, which index this array.
        ParticipantObject* owners[] = {g.w.viewer, g.w.ally, g.w.enemy};
        SimEntity* target = g.Target(owners[c.Owner], 5, 5, c.OtherFlagFirst);
        // Made in the caster's name, so it fills the cap before the ability acts. With a duration
        // of 0 the grant is a permanent one, which is why it is counted below.
        if (c.SourceCapped) GrantWorld::Boost(*target).Grant(*target, g.caster.get(), 0, 0);
        EXPECT_EQ(g.Ability().IsTarget(*target), c.Target) << c.Name;

        g.Ability().CarryOut(*g.caster, g.Command(PackedCell(5, 5)), *g.manager);
        // A capped unit ends with 0 + 1 = 1 grant, the one made above; an ordinary target ends
        // with 1 + 0 = 1, the ability's own; an enemy under the default mask ends with 0.
        const int32_t expected = (c.Target ? 1 : 0) + (c.SourceCapped ? 1 : 0);
        // Count is tested first because without grants there is no first entry to read.
        EXPECT_EQ(GrantWorld::Boost(*target).PermanentGrants().Count() == 0
                      ? 0
                      : static_cast<int32_t>(GrantWorld::Boost(*target).PermanentGrants().begin()->second.size()),
                  expected)
            << c.Name;
    }
}

TEST(AreaFlagGrantAbilityTest, TimedGrantsLastTheConfiguredDuration) {
    GrantWorld g;
    // Setting a duration moves the grant from the permanent list to the timed one; the tests that
    // leave it unset find theirs among the permanent grants.
    g.config->GrantDuration = 40;
    g.Start();
    SimEntity* target = g.Target(g.w.viewer, 5, 5);
    g.Ability().CarryOut(*g.caster, g.Command(PackedCell(5, 5)), *g.manager);
    ASSERT_EQ(GrantWorld::Boost(*target).TimedGrants().size(), 1u);
    EXPECT_EQ(GrantWorld::Boost(*target).LastAppendedDuration(), 40);
    EXPECT_EQ(GrantWorld::Boost(*target).PermanentGrants().Count(), 0);
}

TEST(AreaFlagGrantAbilityTest, AnEmptyFootprintCoversNothing) {
    GrantWorld g;
    g.config->Footprint = std::string(AreaFlagGrantAbilityConfig::DefaultFootprint);
    g.config->FootprintSize = AreaFlagGrantAbilityConfig::DefaultFootprintSize;
    g.Start();
    // This unit stands on the aimed cell and would otherwise qualify, so the empty result can come
    // only from the footprint.
    g.Target(g.w.viewer, 5, 5);
    EXPECT_TRUE(g.Ability().TargetsAt(PackedCell(5, 5)).empty());
}

TEST(AreaFlagGrantAbilityTest, AimingGivesACommandOnlyForAPrimaryPressOverTargets) {
    // The target stands on (5,5). Aimed at (4,5) the footprint covers columns 3 to 5, and at (6,5)
    // columns 5 to 7, so each touches the target with one end cell. At (2,3) it covers columns 1
    // to 3 of another row.
    const Testing::AimingCase cases[] = {
        {"primary press over a target", PointerEventKind::Down, PointerButtons::Left, PackedCell(4, 5), true, true},
        {"primary release over a target", PointerEventKind::Up, PointerButtons::Left, PackedCell(6, 5), true, true},
        {"secondary press", PointerEventKind::Down, PointerButtons::Right, PackedCell(5, 5), false, true},
        {"primary press over no target", PointerEventKind::Down, PointerButtons::Left, PackedCell(2, 3), false, true},
        {"a move", PointerEventKind::Move, PointerButtons::Left, PackedCell(5, 5), false, false},
        {"a scroll", PointerEventKind::Scroll, PointerButtons::None, PackedCell(5, 5), false, false},
    };
    for (const Testing::AimingCase& c : cases) {
        GrantWorld g;
        g.Start();
        g.Target(g.w.viewer, 5, 5);
        g.Enter();
        ASSERT_NE(g.Mode(), nullptr);
        g.CheckAiming(c);
    }
}

TEST(AreaFlagGrantAbilityTest, TheCursorShowsWhetherTheFootprintHoldsATarget) {
    GrantWorld g;
    g.Start();
    SimEntity* refusing = g.Target(g.w.viewer, 4, 5);
    // Uses up the caster's cap on this unit, so it stands on the footprint without being a target.
    GrantWorld::Boost(*refusing).Grant(*refusing, g.caster.get(), 0, 0);
    g.Enter();
    PointerInput input;
    EXPECT_EQ(g.Mode()->CursorAt(g.World(), PackedCell(4, 5), {}, input), "generic-blocked") << "only a refusing one";
    g.Target(g.w.viewer, 6, 5);
    // Columns 4 to 6 now hold both the refusing unit and the new one; a single qualifying unit is
    // enough for the "ability" cursor.
    EXPECT_EQ(g.Mode()->CursorAt(g.World(), PackedCell(5, 5), {}, input), "ability") << "another qualifies";
    EXPECT_EQ(g.Mode()->CursorAt(g.World(), PackedCell(2, 2), {}, input), "generic-blocked");
}

TEST(AreaFlagGrantAbilityTest, AimingStartsFromTheAbilityAndLastsWhileItsTimerIsReady) {
    GrantWorld g;
    g.Start();
    g.Target(g.w.viewer, 5, 5);
    // Goes through the ability instead of Enter, so this also checks which mode the ability starts
    // and that the mode takes over the configured size.
    g.Unsynced([&] { BeginAiming(g.Ability(), g.config->CommandName, *g.manager); });
    ASSERT_NE(g.Mode(), nullptr);
    EXPECT_EQ(g.Mode()->FootprintSize(), Int2Pair(3, 1));
    EXPECT_EQ(g.Mode()->TileSprite(), nullptr) << "the image lacks the footprint sequence";
    g.Unsynced([&] { g.Mode()->Tick(g.World()); });
    ASSERT_NE(g.Mode(), nullptr) << "ready";
    // Sent through the participant's entity, unlike the direct CarryOut calls above. Afterwards
    // the ability is charging, and the mode gives way at its next tick, not at the moment of the
    // command.
    g.w.viewer->ParticipantEntity()->DeliverCommand(g.Command(PackedCell(5, 5)));
    g.Unsynced([&] { g.Mode()->Tick(g.World()); });
    EXPECT_EQ(g.Mode(), nullptr) << "charging again";
}

TEST(AreaFlagGrantAbilityTest, TheModeDrawsOneTileOnEachFootprintCell) {
    GrantWorld g;
    // Names an image and a sequence that the shot sprites do have, so the mode finds a tile sprite
    // here.
    g.config->FootprintImage = "smoke";
    g.config->FootprintSequence = "a";
    g.Start();
    g.Enter();
    ASSERT_NE(g.Mode()->TileSprite(), nullptr);
    std::vector<Int3Position> at;
    // No unit was placed: the tiles mark the footprint's cells whether or not they hold a target.
    for (const RenderablePtr& item : g.Mode()->FootprintTilesAt(*g.World().Map(), std::nullopt, PackedCell(5, 5))) {
        const auto* tile = dynamic_cast<const SpriteDrawItemRenderable*>(item.get());
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Item().Sprite(), g.Mode()->TileSprite());
        EXPECT_EQ(tile->ZOffset(), FootprintTargetInputMode::TileDepthOffset);
        EXPECT_EQ(tile->TintFlags(), SpriteDrawItem::IgnoreWorldTint);
        EXPECT_TRUE(tile->Marked());
        EXPECT_FLOAT_EQ(tile->Alpha(), g.Mode()->TileAlpha());
        at.push_back(tile->Position());
    }
    const GridMap& map = *g.World().Map();
    // Compared as an ordered list, so a missing, doubled or misplaced tile fails, and so does a
    // change in cell order.
    EXPECT_EQ(at, (std::vector<Int3Position>{map.CellCentre(PackedCell(4, 5)), map.CellCentre(PackedCell(5, 5)),
                                             map.CellCentre(PackedCell(6, 5))}));
}

} // namespace AreaFlagGrantAbilityTests
} // namespace Veltor::Common
