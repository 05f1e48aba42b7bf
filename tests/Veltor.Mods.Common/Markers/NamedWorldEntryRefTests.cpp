/*
 * Checks a reference that stands for a world entry either by name or by holding the entry itself.
 * Names are looked up in a registry on the world entity, whose table the first test changes
 * between calls to tell immediate lookup from lazy lookup. The second test runs without a
 * registry, to show which uses need one.
 */
#include "Veltor.Mods.Common/Markers/NamedWorldEntryRef.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Markers/NamedWorldEntries.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace NamedWorldEntryRefTests {

class Entry : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Entry>("NamedEntryForTests");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Registry : public Object, public NamedWorldEntries {
public:
    // Hands out the live table rather than a copy, so an entry the test replaces is seen by the
    // next lookup.
    const Table* Entries() const override { return &table; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Registry>("Registry").Interface<NamedWorldEntries>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Table table;
};

TEST(NamedWorldEntryRefTest, NamesResolveAgainstTheWorldEachTime) {
    Testing::RulesWorld w;
    // The factory is added before Start so that the world entity carries the registry when the
    // test fetches it below.
    w.worldParts.push_back([] { return std::make_unique<Registry>(); });
    w.Start();
    Registry& registry = w.World().WorldEntity()->Get<Registry>();
    auto first = std::make_shared<Entry>();
    registry.table.Set("beacon", first);

    NamedWorldEntryRef byName = NamedWorldEntryRef::Parse("beacon");
    // Nothing is looked up yet. The name is bound to another entry before the first call, which is
    // why that call gives second and not first.
    auto lazy = byName.ResolveLazily(w.World());
    EXPECT_EQ(byName.Resolve(w.World()), first);
    auto second = std::make_shared<Entry>();
    registry.table.Set("beacon", second);
    EXPECT_EQ(byName.Resolve(w.World()), second); // looked up again
    EXPECT_EQ(lazy(), second);                    // resolved on first use
    registry.table.Set("beacon", first);
    EXPECT_EQ(lazy(), second); // then kept
    // With a registry in place, an unknown name is a missing key; the next test shows that a world
    // without a registry fails with a different error.
    EXPECT_THROW(NamedWorldEntryRef::FromName("nothing").Resolve(w.World()), KeyNotFoundError);
    EXPECT_EQ(byName.ToString(), "beacon");
}

TEST(NamedWorldEntryRefTest, EntriesNeedNoWorldAndConversionsKeepOnlyText) {
    Testing::RulesWorld w; // no registry at all
    w.Start();
    auto entry = std::make_shared<Entry>();
    NamedWorldEntryRef direct = NamedWorldEntryRef::FromEntry(entry);
    // The held entry is returned as it is, so the missing registry does not matter.
    EXPECT_EQ(direct.Resolve(w.World()), entry);
    EXPECT_EQ(direct.ToString(), "");
    EXPECT_THROW(NamedWorldEntryRef::FromName("beacon").Resolve(w.World()), NullReferenceError);

    // A value that is not text raises no error; it gives a reference with neither a name nor an
    // entry.
    NamedWorldEntryRef fromNumber = NamedWorldEntryRef::ConvertFrom(std::any(42));
    EXPECT_FALSE(fromNumber.Name().has_value());
    EXPECT_EQ(fromNumber.Entry(), nullptr);
    EXPECT_EQ(NamedWorldEntryRef::ConvertFrom(std::any(std::string("x"))).Name(), "x");
}

} // namespace NamedWorldEntryRefTests
} // namespace Veltor::Common
