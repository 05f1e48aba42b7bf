/*
 * Checks a world component that keeps one 64-bit value per map cell and tells listeners when a
 * cell changes. Values come from the first provider that answers a cell, or else from the map's
 * terrain colours. AnswerWorld sets up one tracker and two providers, and Load fills the values;
 * after that a test edits a provider or the tracker and raises its event by hand, since an edit
 * alone announces nothing.
 */
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/WorldServices/CellAnswerProvider.h"
#include "Veltor.Mods.Common/WorldServices/CellTracker.h"
#include "Veltor.Mods.Common/WorldServices/TypedEventSource.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Veltor::Common {
namespace TypedEventSourceTests {

// Answers the cells it was given, with the value given.
class Answers final : public Object, public CellAnswerProvider {
public:
    // A false return leaves value untouched, which passes the question on to the next provider or
    // to the map.
    bool TryAnswerCell(MapCoord mc, uint64_t& value) const override {
        const auto found = values.find({mc.U, mc.V});
        if (found == values.end()) return false;
        value = found->second;
        return true;
    }
    Event<PackedCell>& CellAnswerChanged() override { return changed; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Answers>("CellAnswerTestProvider").Interface<CellAnswerProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::map<std::pair<int32_t, int32_t>, uint64_t> values;
    Event<PackedCell> changed;
};

class Tracked final : public Object, public CellTracker {
public:
    // Cells are tracked unless listed, so an unchanged tracker covers the whole map.
    bool TracksCell(MapCoord mc) const override { return !untracked.contains({mc.U, mc.V}); }
    Event<const std::vector<MapCoord>&>& TrackingChanged() override { return changed; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Tracked>("CellAnswerTestTracker").Interface<CellTracker>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::set<std::pair<int32_t, int32_t>> untracked;
    Event<const std::vector<MapCoord>&> changed;
};

struct AnswerWorld {
    AnswerWorld() {
        rules.worldParts.push_back([] { return std::make_unique<Tracked>(); });
        // Two providers of the same type, so that their order matters: providers[0] is the one
        // asked first.
        rules.worldParts.push_back([] { return std::make_unique<Answers>(); });
        rules.worldParts.push_back([] { return std::make_unique<Answers>(); });
        rules.worldRuleConfigs.push_back(std::make_shared<TypedEventSourceConfig>());
        rules.Start();
        SimEntity& we = *rules.World().WorldEntity();
        source = &we.Get<TypedEventSource>();
        tracker = &we.Get<Tracked>();
        for (Answers& a : we.All<Answers>()) providers.push_back(&a);
        // Listening starts before Load, so raised also collects the cells announced by the first
        // fill.
        source->CellChanged().Add([this](MapCoord mc) { raised.push_back(mc); });
    }
    void Load() {
        // The call by itself does not fill the values, so the tick must follow before ValueAt is
        // used.
        source->OnWorldLoaded(rules.World());
        rules.World().Tick(); // runs the fill at the end of the frame
    }
    uint64_t MapDefault(MapCoord mc) {
        const auto [first, second] = rules.World().Map()->TerrainColoursOfCell(mc);
        // The second colour takes the upper 32 bits and the first the lower: a first of 0x11 and a
        // second of 0x22 give 0x0000002200000011.
        return static_cast<uint64_t>(second.ToArgb()) << 32 | first.ToArgb();
    }

    Testing::RulesWorld rules;
    TypedEventSource* source = nullptr;
    Tracked* tracker = nullptr;
    std::vector<Answers*> providers;
    std::vector<MapCoord> raised;
};

TEST(TypedEventSourceTest, TheFirstProviderWinsAndTheMapAnswersTheRest) {
    AnswerWorld w;
    // Asking before the fill is an error, not a default value.
    EXPECT_THROW(w.source->ValueAt(MapCoord(2, 2)), InvalidOperationError);
    w.providers[0]->values[{2, 2}] = 11;
    w.providers[1]->values[{2, 2}] = 22;
    w.providers[1]->values[{3, 2}] = 33;
    w.Load();
    ASSERT_TRUE(w.source->Ready());
    EXPECT_EQ(w.source->ValueAt(MapCoord(2, 2)), 11u);
    EXPECT_EQ(w.source->ValueAt(MapCoord(3, 2)), 33u);
    EXPECT_EQ(w.source->ValueAt(MapCoord(4, 4)), w.MapDefault(MapCoord(4, 4)));
    std::size_t cells = 0;
    for (MapCoord mc : w.rules.World().Map()->AllCells().MapCoords()) {
        (void)mc;
        ++cells;
    }
    EXPECT_EQ(w.raised.size(), cells); // every cell once, tracked or not
    // A cell outside the map throws and is not answered with a terrain default.
    EXPECT_THROW(w.source->ValueAt(MapCoord(100, 100)), IndexOutOfRangeError);
}

TEST(TypedEventSourceTest, ChangesReachOnlyTrackedCells) {
    AnswerWorld w;
    w.Load();
    // Drops the cells raised by the fill, so that the counts below cover later changes alone.
    w.raised.clear();
    w.tracker->untracked.insert({5, 5});
    w.providers[1]->values[{5, 5}] = 7;
    w.providers[1]->values[{4, 5}] = 8;
    w.providers[1]->changed.Raise(MapCoord(5, 5).ToCell(0));
    // The provider now holds 7 for this cell, but the change was ignored because the cell is
    // untracked, and ValueAt still returns the stored value.
    EXPECT_EQ(w.source->ValueAt(MapCoord(5, 5)), w.MapDefault(MapCoord(5, 5)));
    EXPECT_TRUE(w.raised.empty());
    w.providers[1]->changed.Raise(MapCoord(4, 5).ToCell(0));
    EXPECT_EQ(w.source->ValueAt(MapCoord(4, 5)), 8u);
    ASSERT_EQ(w.raised.size(), 1u);

    w.tracker->untracked.clear();
    // When tracking changes, the cells listed in the event are read again, so the 7 missed earlier
    // is picked up and announced as the second change.
    w.tracker->changed.Raise(std::vector<MapCoord>{MapCoord(5, 5)});
    EXPECT_EQ(w.source->ValueAt(MapCoord(5, 5)), 7u);
    EXPECT_EQ(w.raised.size(), 2u);
}

} // namespace TypedEventSourceTests
} // namespace Veltor::Common
