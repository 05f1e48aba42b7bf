/*
 * Checks the arcs drawn between a controlling entity and those it controls: their number, end
 * points, shape and colour. ArcScene shares one arc config with a control world, whose Hit makes
 * the truck take a rifle. Arcs then asks an entity's component for its draw items and hands them
 * back as plain pointers. The config is changed before the entities are created.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/DrawItems/ArcDrawItem.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlArc.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlArcConfig.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "Veltor.Mods.Yarv2/Control/ControlWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace ControlArcTests {

using Testing::ControlWorld;

struct ArcScene {
    ArcScene() : t(0, true, true, {arc}, true) {}
    // The pointers returned are owned by the list in kept, so they hold only until the next call
    // replaces it. An item that is not an arc would come back as null.
    std::vector<const Common::ArcDrawItem*> Arcs(SimEntity& e) {
        kept = e.Get<ControlArc>().Renderables(e, view);
        std::vector<const Common::ArcDrawItem*> all;
        for (const RenderablePtr& r : kept) all.push_back(dynamic_cast<const Common::ArcDrawItem*>(r.get()));
        return all;
    }

    // Declared before the world because members are built in this order and the world's
    // constructor is given this pointer.
    std::shared_ptr<ControlArcConfig> arc = std::make_shared<ControlArcConfig>();
    ControlWorld t;
    Veltor::Testing::PlainDrawView view;
    RenderableList kept;
};

TEST(ControlArc, ControllerDrawsOneArcPerControlledEntityAndEachOneFromItsMaster) {
    ArcScene s;
    s.arc->Offset = Int3Offset(0, 0, 100);
    s.arc->ZOffset = 7;
    SimEntity& truck = s.t.Truck();
    SimEntity& a = s.t.Rifle(3);
    SimEntity& b = s.t.Rifle(9);
    EXPECT_TRUE(s.Arcs(truck).empty());
    ControlWorld::Hit(truck, a);
    ControlWorld::Hit(truck, b);
    const auto arcs = s.Arcs(truck);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->Start(), truck.CenterPosition() + Int3Offset(0, 0, 100));
    EXPECT_EQ(arcs[0]->End(), a.CenterPosition() + Int3Offset(0, 0, 100));
    EXPECT_EQ(arcs[1]->End(), b.CenterPosition() + Int3Offset(0, 0, 100));
    EXPECT_EQ(arcs[0]->ZOffset(), 7);
    // Angle, width and segment count are not set by this test, so these are the config's defaults.
    EXPECT_EQ(arcs[0]->Angle(), TurnAngle(64));
    EXPECT_EQ(arcs[0]->Width(), WorldLength(43));
    EXPECT_EQ(arcs[0]->Segments(), 16);

    // Asked through the controlled entity, the arc still runs from truck to rifle, and the truck's
    // other rifle does not appear.
    const auto back = s.Arcs(b);
    ASSERT_EQ(back.size(), 1u) << "a controlled entity's arc comes from its master";
    EXPECT_EQ(back[0]->Start(), truck.CenterPosition() + Int3Offset(0, 0, 100));
    EXPECT_EQ(back[0]->End(), b.CenterPosition() + Int3Offset(0, 0, 100));
    SimEntity& free = s.t.Rifle(12);
    EXPECT_TRUE(s.Arcs(free).empty());
}

TEST(ControlArc, TheColourIsTheTransparencyOverTheChosenRgb) {
    struct Case {
        const char* name;
        bool ownerColour;
        int32_t transparency;
        uint32_t expected;
    };
    const Case cases[] = {
        {"the defaults", false, 255, 0xFFFF0000u},
        {"half see-through", false, 0x80, 0x80FF0000u},
        {"the owner's", true, 0x40, 0x40000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArcScene s;
        s.arc->UseOwnerColor = c.ownerColour;
        s.arc->Transparency = c.transparency;
        SimEntity& truck = s.t.Truck();
        // The owner's own alpha is masked off, so the top byte comes from Transparency alone: 0x40
        // over the owner's colour gives 0x40RRGGBB.
        const uint32_t owner = truck.Owner()->Colour().Argb & 0xFFFFFFu;
        const uint32_t expected = c.ownerColour ? c.expected | owner : c.expected;
        EXPECT_EQ(truck.Get<ControlArc>().ArcColour(truck).Argb, expected);
    }
}

} // namespace ControlArcTests
} // namespace Veltor::Yarv2
