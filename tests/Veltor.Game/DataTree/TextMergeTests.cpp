#include "Veltor.Game/DataTree/TextMerge.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Veltor {
namespace TextMergeTests {

std::vector<TextEntry> Merge(const std::vector<std::string>& files) {
    std::vector<std::vector<TextEntry>> parsed;
    for (std::size_t i = 0; i < files.size(); ++i)
        parsed.push_back(ParseTextString(files[i], fmt::format("f{}", i + 1), true));
    std::vector<const std::vector<TextEntry>*> sources;
    for (const auto& p : parsed) sources.push_back(&p);
    return MergeTextNodeLists(sources);
}

std::string MergeError(const std::vector<std::string>& files) {
    try {
        Merge(files);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// The tree as text, one "key=value" per entry with children in brackets, to
// compare whole results at a glance.
std::string Shape(std::span<const TextEntry> entries) {
    std::string out;
    for (const TextEntry& e : entries) {
        if (!out.empty()) out += ' ';
        out += e.Key().View();
        if (e.Node().Value()) out += "=" + std::string(e.Node().Value().View());
        if (!e.Node().Children().empty()) out += "[" + Shape(e.Node().Children()) + "]";
    }
    return out;
}

TEST(TextMerge, LaterFilesOverrideAndExtend) {
    struct Case {
        std::vector<std::string> files;
        std::string shape;
    };
    const Case cases[] = {
        {{"A:\n\tB: 1", "A:\n\tB: 2"}, "A[B=2]"},
        {{"A:\n\tB: 1\n\tC: 1", "A:\n\t-B:"}, "A[C=1]"},
        {{"A: x\n\tB: 1", "A:\n\tC: 2"}, "A=x[B=1 C=2]"},
        {{"A:\n\tB: 1\nA:\n\tC: 2"}, "A[B=1 C=2]"},      // a key twice in one file merges into the first
        {{"A:\nB:", "-A:"}, "B"},                        // a top-level removal
        {{"A:\n\tB: 1", "-A:", "A:\n\tC: 2"}, "A[C=2]"}, // removed and defined again
        {{"A:\n\tX:\n\t\tB: 1", "A:\n\tX:\n\t\t-B:", "A:\n\tX:\n\t\tB: 2"}, "A[X[B=2]]"},
        {{"X:\n\tExtends: Base\n\tHp: 5\nBase:\n\tHp: 1\n\tSize: 2"}, "X[Hp=5 Size=2] Base[Hp=1 Size=2]"},
        {{"X:\n\tExtends_a: P\n\tExtends_b: Q\nP:\n\tA: 1\n\tB: 1\nQ:\n\tB: 2\n\tC: 2"},
         "X[A=1 B=2 C=2] P[A=1 B=1] Q[B=2 C=2]"},
        {{"X:\n\tExtends: B\n\t-Hp:\nB:\n\tHp: 1\n\tSize: 2"}, "X[Size=2] B[Hp=1 Size=2]"},
        {{"X:\n\tWeapon:\n\t\tExtends: Gun\n\t\tRange: 9\nGun:\n\tRange: 5\n\tDamage: 3"},
         "X[Weapon[Range=9 Damage=3]] Gun[Range=5 Damage=3]"}, // inheritance below the top
        {{"X:\n\tExtends: Y\nY:\n\tExtends: Z\n\tA: y\nZ:\n\tA: z\n\tB: z"}, "X[A=y B=z] Y[A=y B=z] Z[A=z B=z]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shape(Merge(c.files)), c.shape) << fmt::format("{}", fmt::join(c.files, " | "));
}

TEST(TextMerge, KeepsTheLocationsOfTheEntriesThatWon) {
    auto merged = Merge({"A:\n\tB: 1", "\nA:\n\tB: 2"});
    EXPECT_EQ(merged[0].Location(), (TextLocation{"f2", 2}));
    EXPECT_EQ(merged[0].Node().Children()[0].Location(), (TextLocation{"f2", 3}));

    // The override merges into the inherited Hp, which keeps Base's location.
    auto inherited = Merge({"X:\n\tExtends: Base\n\tHp: 5\nBase:\n\tHp: 1\n\tSize: 2"});
    const TextEntry& hp = inherited[0].Node().Children()[0];
    EXPECT_EQ(hp.Node().Value(), "5");
    EXPECT_EQ(hp.Location(), (TextLocation{"f1", 5}));
}

TEST(TextMerge, ReportsBrokenReferencesWithTheirLocation) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {{"X:\n\tExtends: Missing"}, {"f1:2", "'Missing'"}},
        {{"X:\n\t-Nothing:"}, {"f1:2", "'Nothing'"}},
        {{"A:", "\n-Nothing:"}, {"f2:2", "'Nothing'"}},
        {{"X:\n\tExtends: X"}, {"f1:2", "'X'", "cycle"}},
        {{"X:\n\tExtends: Y\nY:\n\tA:\n\t\tExtends: X"}, {"cycle", "'X'"}},
        {{"X:\n\tA:\n\t\tB: 1\n\t\tB: 2"}, {"'B'", "f1:3", "f1:4"}}, // repeated keys in a node
        {{"A:", "A:\nA:\n-A:\nA:"}, {}},                             // repeats in one file merge around a removal
        {{"A: 1", "B:\n\tA: 1\nA: 2"}, {}},
    };
    for (const Case& c : cases) {
        std::string error = MergeError(c.files);
        if (c.named.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error, "") << c.files.back();
        for (const std::string& part : c.named) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST(TextMerge, MergeTextNodesChecksForRepeatedKeys) {
    auto parsed = ParseTextString("A:\n\tB: 1\n\tC: 1\n\tB: 2\n\tC: 3\n\tB: 4\nD:\n\tB: 9", "n", true);
    const TextNode& a = parsed[0].Node();
    const TextNode& d = parsed[1].Node();
    try {
        MergeTextNodes(&d, &a);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        for (const char* part : {"'B'", "n:2", "n:4", "n:6", "'C'", "n:3", "n:5"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_LT(message.find("'B'"), message.find("'C'")) << "keys in order of first occurrence";
    }
    // The shared table is left empty: a later check sees only its own node.
    auto merged = MergeTextNodes(&d, &d);
    ASSERT_TRUE(merged);
    EXPECT_EQ(Shape(merged->Children()), "B=9");
    EXPECT_FALSE(MergeTextNodes(nullptr, nullptr));
    EXPECT_TRUE(MergeTextNodes(&d, nullptr)->SameAs(d));
    EXPECT_EQ(MergeTextNodes(&d, &a.Children()[0].Node())->Value(), "1");
}

TEST(TextMerge, MergeChildListsAppendsAfterARemoval) {
    auto a = ParseTextString("B: 1\n-B:", "a", true);
    auto b = ParseTextString("B: 2\nC: 3", "b", true);
    EXPECT_EQ(Shape(MergeChildLists(a, b)), "B=1 -B B=2 C=3");
    EXPECT_EQ(Shape(MergeChildLists(b, a)), "B=1 C=3 -B");
    EXPECT_EQ(Shape(CombineDuplicateKeys(ParseTextString("A: 1\nB:\nA: 2", "c", true))), "A=2 B");
}

TEST(TextMerge, ResolvesAgainstAGivenTree) {
    auto parsed = ParseTextString("Base:\n\tHp: 1\nUnit:\n\tExtends: Base\n\tSpeed: 2", "t", true);
    TextTree tree;
    for (const TextEntry& e : parsed) tree.Add(std::string(e.Key().View()), e.Node());
    EXPECT_EQ(Shape(ResolveTextEntries(tree.Get("Unit"), tree)), "Hp=1 Speed=2");
}

TEST(TextMerge, HandlesEmptyAndAbsentSources) {
    EXPECT_TRUE(MergeTextNodeLists(std::span<const std::vector<TextEntry>* const>()).empty());
    std::vector<TextEntry> one = ParseTextString("A: 1", "x", true);
    EXPECT_EQ(Shape(MergeTextNodeLists({nullptr, &one, nullptr})), "A=1");
}

TEST(TextMerge, StaysShallowAndFastOnCraftedInheritance) {
    // A long chain of nodes, each inheriting the next inside a child: the
    // recursion is capped instead of exhausting the stack.
    std::string chain;
    for (int i = 0; i < 2000; ++i) chain += fmt::format("N{}:\n\tC:\n\t\tExtends: N{}\n", i, i + 1);
    chain += "N2000:\n\tEnd: 1\n";
    EXPECT_NE(MergeError({chain}).find("levels"), std::string::npos);

    // Each node inherits the one before twice: the expanded tree doubles per
    // node, but every parent is resolved once and shared.
    std::string doubling = "N0:\n\tLeaf: 1\n";
    for (int i = 1; i <= 60; ++i)
        doubling += fmt::format("N{}:\n\tA:\n\t\tExtends: N{}\n\tB:\n\t\tExtends: N{}\n", i, i - 1, i - 1);
    auto merged = Merge({doubling});
    ASSERT_EQ(merged.size(), 61u);
    EXPECT_EQ(Shape(merged[2].Node().Children()), "A[A[Leaf=1] B[Leaf=1]] B[A[Leaf=1] B[Leaf=1]]");

    // Two such chains merged into each other: the same pairs of nodes meet
    // exponentially often, and each pair is merged once.
    std::string twoChains = "P0:\n\tLeaf: 1\nQ0:\n\tLeaf: 2\n";
    for (int i = 1; i <= 40; ++i)
        for (char c : {'P', 'Q'})
            twoChains += fmt::format("{0}{1}:\n\tA:\n\t\tExtends: {0}{2}\n\tB:\n\t\tExtends: {0}{2}\n", c, i, i - 1);
    twoChains += "X:\n\tExtends_p: P40\n\tExtends_q: Q40\n";
    merged = Merge({twoChains});
    const TextNode& x = merged.back().Node();
    const TextNode* leaf = &x;
    for (int i = 0; i < 40; ++i) leaf = &leaf->RequireEntry(i % 2 == 0 ? "A" : "B").Node();
    EXPECT_EQ(leaf->RequireEntry("Leaf").Node().Value(), "2");
}

TEST(TextMerge, LoadsAndMergesFilesThroughTheFileSystem) {
    ContentFileSystem files("test", nullptr, {});
    files.Mount(Testing::Package("memory", {
                                               {"base.yaml", "Unit:\n\tHp: 1\n\tSpeed: 2\n"},
                                               {"mod.yaml", "Unit:\n\tHp: 5\nTruck:\n\tSpeed: 2\n"},
                                               {"extra.yaml", "Tank:\n\tExtends: Unit\n"},
                                           }));
    const std::vector<std::string> names = {"base.yaml", "mod.yaml"};
    std::vector<TextEntry> merged = LoadAndMergeTextFiles(files, names);
    EXPECT_EQ(Shape(merged), "Unit[Hp=5 Speed=2] Truck[Speed=2]");
    EXPECT_EQ(merged[0].Node().Children()[0].Location(), (TextLocation{"mod.yaml", 2}));
    // The files share one pool: the 2 of base.yaml is the 2 of mod.yaml.
    EXPECT_TRUE(
        merged[0].Node().Children()[1].Node().Value().SameInstance(merged[1].Node().Children()[0].Node().Value()));

    // Overrides: more files from the value, then the children as a last source.
    std::vector<TextEntry> overrideEntries = ParseTextString("X: , extra.yaml ,\n\tUnit:\n\t\tSpeed: 9", "o", true);
    merged = LoadAndMergeTextFiles(files, names, &overrideEntries[0].Node());
    EXPECT_EQ(Shape(merged), "Unit[Hp=5 Speed=9] Truck[Speed=2] Tank[Hp=5 Speed=9]");

    const std::vector<std::string> missing = {"base.yaml", "missing.yaml"};
    EXPECT_THROW(LoadAndMergeTextFiles(files, missing), FileNotFoundError);
}

// A file read again gives what it holds now: a load over another file of the
// same name (a map's own, say), or after the file changed, never shows an
// earlier text of it, and a text that no longer parses is refused each time.
TEST(TextMerge, EachLoadReadsWhatItsFilesHoldThen) {
    const std::vector<std::string> names = {"rules/kept-parse.yaml"};
    const Testing::MemoryFileSystem first({{names[0], "Unit:\n\tHp: 1\n"}});
    const Testing::MemoryFileSystem second({{names[0], "Unit:\n\tHp: 2\n"}});
    const Testing::MemoryFileSystem broken({{names[0], "Unit:\n\t\t\tHp: 3\n"}});
    for (int32_t round = 0; round < 2; ++round) {
        EXPECT_EQ(Shape(LoadAndMergeTextFiles(first, names)), "Unit[Hp=1]");
        EXPECT_EQ(Shape(LoadAndMergeTextFiles(second, names)), "Unit[Hp=2]");
        EXPECT_THROW(LoadAndMergeTextFiles(broken, names), ContentError);
    }
    // An unchanged file is taken as parsed before: the same entries.
    const std::vector<TextEntry> once = LoadAndMergeTextFiles(first, names);
    const std::vector<TextEntry> again = LoadAndMergeTextFiles(first, names);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_TRUE(once[0].Node().Children()[0].SameAs(again[0].Node().Children()[0]));
    EXPECT_EQ(once[0].Node().Children()[0].Location(), (TextLocation{names[0], 2}));
}

} // namespace TextMergeTests
} // namespace Veltor
