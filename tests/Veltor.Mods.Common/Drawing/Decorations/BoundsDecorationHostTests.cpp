/*
 * Checks what a bounds decoration host shows for one unit: the selection box, the health bar and
 * the value bars. HostWorld describes a world entity that holds the marked set and a unit that
 * holds a place, a damage state, bounds and the host. The test writes the status bar mode, the
 * damage state and the selection, then asks the same host for its flags through ShownNow and for
 * its items through ScreenRenderables, and expects both answers to agree. A last check covers a
 * descriptor with the host but no bounds.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace BoundsDecorationHostTests {

class Marked final : public Object, public MarkedEntitySet {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marked>("HostTestMarked").Interface<MarkedEntitySet>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> Members() const override { return members; }
    // Compares addresses, so only the very entity that was pushed counts, not another with equal
    // values.
    bool Contains(const SimEntity& entity) const override {
        return std::find(members.begin(), members.end(), &entity) != members.end();
    }
    // Plain pointers that own nothing; HostWorld::entity keeps the pushed unit alive.
    std::vector<SimEntity*> members;
};

// A damage state the test sets.
class Hurt final : public Object, public HealthSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hurt>("HostTestHurt").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsDead() const override { return false; }
    int32_t DamageState() const override { return state; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}
    int32_t state = 1;
};

struct HostWorld {
    HostWorld()
        : fixture(WorldKind::Match, 16, 16, [this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {Veltor::Testing::Makes<Marked>()});
              bounds.Bounds = {1024, 1024};
              rules.Add("unit", {Veltor::Testing::Makes<Testing::Spot>(Int3Position(4096, 4096, 0)),
                                 Veltor::Testing::Makes<Hurt>(), Veltor::Testing::Makes<InteractionBounds>(bounds),
                                 [this](EntityInitContext& init) -> std::unique_ptr<Object> {
                                     return std::make_unique<BoundsDecorationHost>(init, config);
                                 }});
              // Holds the host alone, without InteractionBounds, for the check that creation
              // fails.
              rules.Add("bare", {[this](EntityInitContext& init) -> std::unique_ptr<Object> {
                            return std::make_unique<BoundsDecorationHost>(init, config);
                        }});
          }) {
        // The test writes game.StatusBarMode after this call and expects the host to follow it, so
        // the world has to see the member itself and not a copy.
        fixture.renderer->World().UseGameSettings(game);
        entity = fixture.renderer->World().CreateEntity(true, "unit", TypeIndexedSet{});
    }
    BoundsDecorationHost& Host() { return *entity->GetOrDefault<BoundsDecorationHost>(); }
    Hurt& Health() { return *entity->GetOrDefault<Hurt>(); }
    Marked& Selection() { return *fixture.renderer->World().WorldEntity()->GetOrDefault<Marked>(); }

    // The configs and settings come before fixture because its descriptor callback uses them
    // through this: members are built in the order of declaration and destroyed in reverse, so
    // these outlive the fixture.
    InteractionBoundsConfig bounds;
    BoundsDecorationHostConfig config;
    GameSettings game;
    Veltor::Testing::PresentationFixture fixture;
    std::shared_ptr<SimEntity> entity;
};

TEST(BoundsDecorationHost, TheSelectedShowTheirBoxAndBarsTheOthersWhatTheStatusBarSettingAsks) {
    // DamageState 1 is the undamaged state, 2 and 8 are damaged ones. In mode 1 an undamaged unit
    // still gets its value bars but no health bar; in mode 0 even state 8 shows nothing unless the
    // unit is selected.
    struct Case {
        const char* Label;
        bool Selected;
        int32_t Mode;
        int32_t DamageState;
        bool Box, Health, ValueBars;
    } cases[] = {
        {"selected", true, 0, 1, true, true, true},
        {"damaged, mode 1", false, 1, 2, false, true, true},
        {"undamaged, mode 1", false, 1, 1, false, false, true},
        {"undamaged, mode 2", false, 2, 1, false, true, true},
        {"damaged, mode 0", false, 0, 8, false, false, false},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a selection made in one from reaching the next.
        HostWorld w;
        w.game.StatusBarMode = c.Mode;
        w.Health().state = c.DamageState;
        if (c.Selected) w.Selection().members.push_back(w.entity.get());
        const BoundsDecorationHost::Shown shown = w.Host().ShownNow(*w.entity);
        EXPECT_EQ(shown.SelectionBox, c.Box) << c.Label;
        EXPECT_EQ(shown.Health, c.Health) << c.Label;
        EXPECT_EQ(shown.ValueBars, c.ValueBars) << c.Label;

        const RenderableList items = w.Host().ScreenRenderables(*w.entity, *w.fixture.renderer);
        const bool boxed = std::any_of(items.begin(), items.end(), [](const RenderablePtr& r) {
            return dynamic_cast<const BoxBracketsItem*>(r.get()) != nullptr;
        });
        const auto bars = std::find_if(items.begin(), items.end(), [](const RenderablePtr& r) {
            return dynamic_cast<const EntityBarsItem*>(r.get()) != nullptr;
        });
        EXPECT_EQ(boxed, c.Box) << c.Label;
        // One bars item serves both kinds, so it is present as soon as either flag is set. For the
        // undamaged unit in mode 1 that is false || true: the item is there, and ShowHealth has to
        // be false.
        ASSERT_EQ(bars != items.end(), c.Health || c.ValueBars) << c.Label;
        if (bars != items.end()) {
            EXPECT_EQ(dynamic_cast<const EntityBarsItem&>(**bars).ShowHealth(), c.Health) << c.Label;
        }
    }

    // Without its bounds an entity cannot carry the host.
    HostWorld w;
    EXPECT_THROW((void)w.fixture.renderer->World().CreateEntity(true, "bare", TypeIndexedSet{}), ArgumentError);
}

} // namespace BoundsDecorationHostTests
} // namespace Veltor::Common
