/*
 * These tests build manifests from in-memory files and check what ContentManifest reads, refuses
 * and owns. A manifest's text is parsed in the constructor together with its includes, so format
 * errors appear there, while custom sections are turned into objects later, by LoadCustomSections
 * with an ObjectCreator and a type registry. Small section classes defined here stand in for a
 * mod's own types, and two of them count disposals in static fields that the fixture resets.
 * Helper functions supply the package, the id "p" and the file name, so most cases state just the
 * manifest text.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"

#include "Veltor.Game/Content/Manifest/NodeBackedSection.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Manifest/RegionalVariant.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "Veltor.Game/DataTree/Localization.h"

#include "TestSupport/Content/CountingSection.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::ManifestTest {

// A custom section filled field by field.
class TerrainSection : public ContentSection {
public:
    int32_t Size = 0;
    std::vector<std::string> Names;
    static const TypeInfo& StaticType() {
        // The names given to Field are the child keys looked up in the manifest, so "Size" here
        // must match the "\tSize: 4" line that the loading test writes.
        static const TypeInfo& info = TypeInfo::Describe<TerrainSection>("TerrainSection")
                                          .Base<ContentSection>()
                                          .Field("Size", &TerrainSection::Size)
                                          .Field("Names", &TerrainSection::Names)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class DisposingSection : public ContentSection {
public:
    // Static, so the count outlives the section objects and can be read after the manifest is
    // gone.
    static inline int Disposals = 0;
    void Dispose() override {
        // Counted before the throw; otherwise a failing disposal would leave no trace for the test
        // to check.
        ++Disposals;
        throw InvalidOperationError("first failure");
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DisposingSection>("DisposingSection").Base<ContentSection>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Creatable, but no content section.
class Stranger : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Stranger>("Stranger").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::ManifestTest

namespace Veltor {
namespace ContentManifestTests {

using namespace ManifestTest;
using Veltor::Testing::CountingSection;
using Files = std::map<std::string, std::string>;

constexpr std::string_view Required = "Packages: Default\nContextObject: Rules\n";

std::shared_ptr<Veltor::Testing::MemoryPackage> Package(Files files) {
    return Testing::Package("pkg", std::move(files));
}

// The package is named "pkg" while the manifest id defaults to "p". Error texts therefore show
// "pkg|...", whereas owned paths show "^Packages/p/...".
std::unique_ptr<ContentManifest> Manifest(Files files, std::string id = "p") {
    return std::make_unique<ContentManifest>(std::move(id), Package(std::move(files)), "manifest.yaml");
}

std::unique_ptr<ContentManifest> Manifest(std::string_view text) {
    return Manifest(Files{{"manifest.yaml", std::string(text)}});
}

// Runs the action and returns its error message. When nothing is thrown it returns a fixed text,
// so a search for a file name or line in the result fails and prints what happened.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ContentManifest, OnlyTheRequiredSectionsGiveTheDefaults) {
    std::unique_ptr<ContentManifest> m = Manifest(Required);
    EXPECT_EQ(m->Id(), "p");
    EXPECT_EQ(m->ManifestFile(), "manifest.yaml");
    // The manifest's own id comes first in the list even when no CoveredPackages section exists.
    EXPECT_EQ(m->PackageIds(), (std::vector<std::string>{"p"}));
    for (const std::vector<std::string>* list :
         {&m->FileList04(), &m->FileList08(), &m->LayoutFiles(), &m->LocalisedFiles(), &m->FileList19(),
          &m->NameList20(), &m->CodeModules(), &m->TypeList24(), &m->TypeList25(), &m->TypeList26(), &m->TypeList28(),
          &m->Locales(), &m->OwnedFiles(), &m->IncludedFiles()})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(m->Properties().Empty());
    EXPECT_EQ(m->Number30(), 512);
    EXPECT_EQ(m->Number31(), 512);
    EXPECT_TRUE(m->Flag29());
    EXPECT_EQ(m->DefaultInputMode(), std::nullopt);
    EXPECT_EQ(m->KindText(), RegionalVariant::GeneralVariant);
    EXPECT_EQ(m->Metadata().TitleKey(), "");
    EXPECT_EQ(m->Metadata().SubtitleKey(), std::nullopt);
    EXPECT_EQ(m->PackagesNode().Value(), "Default");
    EXPECT_EQ(m->ContextObjectNode().Value(), "Rules");
    // Two top-level entries, one for each line of Required; defaults add no entries of their own.
    EXPECT_EQ(m->TopLevel().Count(), 2u);
    EXPECT_EQ(ContentManifest::SectionKeys.size(), 33u);
}

TEST(ContentManifest, ReadsEverySectionKind) {
    // Lists come in two forms. FileList04, LayoutFiles and NameList20 take one indented child per
    // item, while CodeModules and TypeList28 take a comma list in the value. Reserved27 is
    // accepted without disturbing the rest.
    std::unique_ptr<ContentManifest> m =
        Manifest(std::string(Required) + "Metadata:\n"
                                         "\tTitle: p-title\n"
                                         "\tVersion: 1.2\n"
                                         "\tSubtitle: p-subtitle\n"
                                         "Properties:\n\tmode: fast\n\tempty\n"
                                         "FileList04:\n\trules/a.yaml\n\trules/b.yaml\n"
                                         "LayoutFiles:\n\tui/main.yaml\n"
                                         "NameList20:\n\tfirst\n\tsecond\n"
                                         "CodeModules: Veltor.Mods.Tesk.so, Veltor.Mods.Common.so\n"
                                         "TypeList28: Zip,Folder\n"
                                         "DefaultInputMode: touch\n"
                                         "Flag29: false\n"
                                         "Number30: -7\n"
                                         "Number31: 1024\n"
                                         "Reserved27: ignored\n");
    EXPECT_EQ(m->Metadata().TitleKey(), "p-title");
    EXPECT_EQ(m->Metadata().Version(), "1.2");
    EXPECT_EQ(m->Metadata().SubtitleKey(), std::optional<std::string>("p-subtitle"));
    EXPECT_EQ(m->Properties().Get("mode"), std::optional<std::string>("fast"));
    EXPECT_EQ(m->Properties().Get("empty"), std::nullopt); // no value
    EXPECT_EQ(m->FileList04(), (std::vector<std::string>{"rules/a.yaml", "rules/b.yaml"}));
    EXPECT_EQ(m->LayoutFiles(), (std::vector<std::string>{"ui/main.yaml"}));
    EXPECT_EQ(m->NameList20(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m->CodeModules(), (std::vector<std::string>{"Veltor.Mods.Tesk.so", "Veltor.Mods.Common.so"}));
    EXPECT_EQ(m->TypeList28(), (std::vector<std::string>{"Zip", "Folder"}));
    EXPECT_EQ(m->DefaultInputMode(), std::optional<std::string>("touch"));
    EXPECT_FALSE(m->Flag29());
    EXPECT_EQ(m->Number30(), -7);
    EXPECT_EQ(m->Number31(), 1024);

    Veltor::Testing::MemoryFileSystem translations({{"p.ftl", "p-title = The P package\np-subtitle = For testing\n"}});
    const std::vector<std::string> files = {"p.ftl"};
    // The translations are loaded after the manifest was built, yet PrimaryText finds them, so the
    // metadata keeps the keys and looks the text up when asked. Localization::Shared is shared
    // across the process, so this table stays in place for later tests until it is initialised
    // again.
    Localization::Shared().Initialize("en", files, translations);
    EXPECT_EQ(m->Metadata().PrimaryText(), "The P package");
    EXPECT_EQ(m->Metadata().SecondaryText(), std::optional<std::string>("For testing"));
    // With no Subtitle key there is nothing to look up, so the result stays empty even though
    // translations are loaded.
    EXPECT_EQ(Manifest(Required)->Metadata().SecondaryText(), std::nullopt);

    // A value that cannot be converted fails while the manifest is built and does not fall back to
    // the default of 512.
    EXPECT_THROW(Manifest(std::string(Required) + "Number30: many\n"), ContentError);
    EXPECT_THROW(Manifest(std::string(Required) + "Flag29: perhaps\n"), ContentError);
}

TEST(ContentManifest, RequiredSectionsArgumentsAndTheManifestFile) {
    // A missing required section is InvalidDataError, unlike a malformed value, which is
    // ContentError.
    EXPECT_THROW(Manifest("ContextObject: Rules\n"), InvalidDataError);
    EXPECT_THROW(Manifest("Packages: Default\n"), InvalidDataError);
    EXPECT_THROW(Manifest(Files{{"manifest.yaml", std::string(Required)}}, "Bad Id"), ArgumentError);
    // The package is empty here too, but the climbing path is reported as a bad argument and not
    // as a missing file.
    EXPECT_THROW(ContentManifest("p", Package({}), "../manifest.yaml"), ArgumentError);
    EXPECT_THROW(ContentManifest("p", nullptr, "manifest.yaml"), ArgumentNullError);
    std::string missing = ErrorText([] { ContentManifest("p", Package({}), "manifest.yaml"); });
    EXPECT_NE(missing.find("pkg|manifest.yaml"), std::string::npos) << missing;
}

TEST(ContentManifest, IncludesAddSectionsButDoNotNest) {
    Files files = {
        {"manifest.yaml", "Include: parts/lists.yaml\nPackages: Default\nInclude: parts/context.yaml\n"},
        {"parts/lists.yaml", "FileList05:\n\ta.yaml\n"},
        {"parts/context.yaml", "ContextObject: Rules\nFileList05:\n\tb.yaml\n"},
        {"parts/nested.yaml", "Include: parts/lists.yaml\n"},
    };
    // The main file has no ContextObject; it comes from the second include. The required sections
    // must therefore be checked after the includes have been merged. FileList05 is split over both
    // includes and joins in include order, giving a.yaml and then b.yaml.
    std::unique_ptr<ContentManifest> m = Manifest(files);
    EXPECT_EQ(m->IncludedFiles(), (std::vector<std::string>{"parts/lists.yaml", "parts/context.yaml"}));
    EXPECT_EQ(m->FileList05(), (std::vector<std::string>{"a.yaml", "b.yaml"})); // merged
    EXPECT_EQ(m->ContextObjectNode().Value(), "Rules");

    auto with = [&](std::string manifest) {
        Files changed = files;
        changed["manifest.yaml"] = std::string(Required) + manifest;
        return ErrorText([&] { Manifest(changed); });
    };
    // Nested, even though the nested file exists.
    EXPECT_NE(with("Include: parts/nested.yaml\n").find("pkg|parts/nested.yaml"), std::string::npos);
    EXPECT_NE(with("Include: parts/lists.yaml\nInclude: Parts/Lists.yaml\n").find("manifest.yaml:4"),
              std::string::npos);
    EXPECT_NE(with("Include: parts/lists.yaml\n\tChild: x\n").find("manifest.yaml:3"), std::string::npos);
    EXPECT_NE(with("Include: parts/missing.yaml\n").find("parts/missing.yaml"), std::string::npos);
    EXPECT_NE(with("Include: ../outside.yaml\n").find("manifest.yaml:3"), std::string::npos);
    EXPECT_NE(with("Include:\n").find("manifest.yaml:3"), std::string::npos);
}

TEST(ContentManifest, LocalisedFilesAreOwnedOncePerLocale) {
    std::unique_ptr<ContentManifest> m = Manifest(Files{
        {"manifest.yaml", "Packages: Default\n"
                          "\tPackageRoots:\n"
                          "\t\t$art: art\n"
                          "ContextObject: Rules\n"
                          "Include: more.yaml\n"
                          "Locales:\n\tfr\n\tde\n"
                          "LocalisedFiles:\n\tx/y.txt\n"
                          "FileList11:\n\tart|units/tank.png\n"},
        {"more.yaml", "FileList04:\n\trules.yaml\n"},
    });
    // Written as fr, de but returned sorted.
    EXPECT_EQ(m->Locales(), (std::vector<std::string>{"de", "fr"}));
    // One localised file x/y.txt yields three paths: itself plus x/de/y.txt and x/fr/y.txt, with
    // the locale placed before the file name. The entry art|units/tank.png goes through the $art
    // alias to ^Packages/art. The manifest and its include are owned as well, and the whole list
    // is sorted.
    EXPECT_EQ(m->OwnedFiles(), (std::vector<std::string>{
                                   "^Packages/art/units/tank.png",
                                   "^Packages/p/manifest.yaml",
                                   "^Packages/p/more.yaml",
                                   "^Packages/p/rules.yaml",
                                   "^Packages/p/x/de/y.txt",
                                   "^Packages/p/x/fr/y.txt",
                                   "^Packages/p/x/y.txt",
                               }));
}

TEST(ContentManifest, LocalesMustBeCanonical) {
    // (Repeats merge into one entry before the sections are read.)
    for (const char* locales : {"\ten-us\n", "\tnot a locale\n", "\tde\n\tDE\n"}) {
        std::string manifest(Required);
        manifest.append("Locales:\n").append(locales);
        std::string text = ErrorText([&] { Manifest(manifest); });
        EXPECT_NE(text.find("manifest.yaml:"), std::string::npos) << locales << ": " << text;
    }
}

TEST(ContentManifest, AFileInTwoListsFailsOnlyWithLocales) {
    // a.yaml and A.yaml clash when letter case is ignored. The clash shows up when the ownership
    // list is built, which needs a locale, so the same lists pass without one. The message quotes
    // the second spelling.
    std::string lists = std::string(Required) + "FileList04:\n\ta.yaml\nFileList19:\n\tA.yaml\n";
    EXPECT_NO_THROW(Manifest(lists));
    std::string text = ErrorText([&] { Manifest(lists + "Locales:\n\tde\n"); });
    EXPECT_NE(text.find("'A.yaml'"), std::string::npos) << text;
    // Names that are not files may repeat.
    EXPECT_NO_THROW(Manifest(std::string(Required) + "Locales:\n\tde\nFileList04:\n\ta\nNameList20:\n\ta\n"));
    // An owned file that does not resolve.
    EXPECT_THROW(Manifest(std::string(Required) + "Locales:\n\tde\nFileList04:\n\tnone|a\n"), ContentError);
}

TEST(ContentManifest, CoveredPackagesDropRepeatsOnlyWithoutLocales) {
    std::string covered = std::string(Required) + "CoveredPackages: q, r ,q\n";
    // The parts are trimmed, so "q, r ,q" reads as q, r, q, and the second q is dropped.
    EXPECT_EQ(Manifest(covered)->PackageIds(), (std::vector<std::string>{"p", "q", "r"}));
    // One locale is enough to switch this off, and the second q stays in the list.
    EXPECT_EQ(Manifest(covered + "Locales:\n\tde\n")->PackageIds(), (std::vector<std::string>{"p", "q", "r", "q"}));
    // Empty parts name no package.
    EXPECT_EQ(Manifest(std::string(Required) + "CoveredPackages: q,, ,\n")->PackageIds(),
              (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(Manifest(std::string(Required) + "CoveredPackages:\n")->PackageIds(), (std::vector<std::string>{"p"}));
}

// Supplies a registry holding the engine's types plus the four classes these tests use. GoogleTest
// builds a new fixture for each test, so registrations never carry over.
struct CustomSectionFixture : ::testing::Test {
    CustomSectionFixture() {
        registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
        registry.Add<TerrainSection>();
        registry.Add<DisposingSection>();
        registry.Add<CountingSection>();
        registry.Add<Stranger>();
        // Static counters would carry over from an earlier test in the same process, so they are
        // set back to zero before each test.
        DisposingSection::Disposals = 0;
        CountingSection::Disposals = 0;
    }
    TypeRegistry registry;
};

TEST_F(CustomSectionFixture, CustomSectionsBecomeObjectsOfTheirClass) {
    std::unique_ptr<ContentManifest> m =
        Manifest(std::string(Required) + "TerrainSection:\n\tSize: 4\n\tNames: grass, sand\n"
                                         "NodeBackedSectionA: shown\n\tx: 1\n\ty: 2\n");
    ObjectCreator creator(*m, registry);
    EXPECT_FALSE(m->CustomSectionsLoaded());
    // GetOrCreate is refused until the custom sections are loaded. Otherwise it could make a
    // default object for a section that the manifest does contain.
    EXPECT_THROW(m->GetOrCreate<CountingSection>(), InvalidOperationError);
    m->LoadCustomSections(creator);
    EXPECT_TRUE(m->CustomSectionsLoaded());
    // Packages and ContextObject are built-in sections and are not counted; the two are
    // TerrainSection and NodeBackedSectionA.
    EXPECT_EQ(m->CustomSections().Count(), 2u);

    TerrainSection* terrain = m->Get<TerrainSection>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->Size, 4);
    EXPECT_EQ(terrain->Names, (std::vector<std::string>{"grass", "sand"}));
    auto* nodeBacked = m->Get<NodeBackedSectionA>();
    ASSERT_NE(nodeBacked, nullptr);
    EXPECT_EQ(nodeBacked->Value(), "shown");
    EXPECT_EQ(nodeBacked->Entries().Get("y").Value(), "2");
    EXPECT_EQ(m->Get<NodeBackedSection>(), nodeBacked); // filed under its base too
    EXPECT_EQ(m->Get<NodeBackedSectionB>(), nullptr);

    // The manifest has no such section, so the first call makes one and files it, raising the
    // count from 2 to 3. The second call must return that same object.
    CountingSection& made = m->GetOrCreate<CountingSection>();
    EXPECT_EQ(&m->GetOrCreate<CountingSection>(), &made);
    EXPECT_EQ(m->CustomSections().Count(), 3u);

    // LoadSection reads a section without filing it.
    std::shared_ptr<TerrainSection> loaded = m->LoadSection<TerrainSection>(creator);
    // The values are read again from the manifest into a new object, so changing it would not
    // touch the filed section.
    EXPECT_EQ(loaded->Size, 4);
    EXPECT_NE(loaded.get(), terrain);
    EXPECT_EQ(m->LoadSection<CountingSection>(creator)->Type().Name(), "CountingSection"); // absent: a default one
}

TEST_F(CustomSectionFixture, AnUnknownOrUnsuitableClassFailsWhenTheSectionsAreLoaded) {
    // Three ways to be unusable: a name nobody registered, a registered class that is no content
    // section, and the section base class itself.
    for (const char* section : {"NoSuchClass: x\n", "Stranger: x\n", "ContentSection: x\n"}) {
        std::unique_ptr<ContentManifest> m = Manifest(std::string(Required) + section); // reading succeeds
        ObjectCreator creator(*m, registry);
        std::string text = ErrorText([&] { m->LoadCustomSections(creator); });
        // Cuts the class name out of the manifest line: in "Stranger: x" the colon is at index 8,
        // leaving "Stranger", which the message must contain.
        EXPECT_NE(text.find(std::string_view(section).substr(0, std::string_view(section).find(':'))),
                  std::string::npos)
            << text;
        // A failed load does not count as done, so a second attempt reports the error again and
        // does not pass silently.
        EXPECT_THROW(m->LoadCustomSections(creator), InvalidDataError);
    }
    // The class is fine here but its field is not: "big" is no int32_t, and that gives
    // ContentError where a bad class gives InvalidDataError.
    std::unique_ptr<ContentManifest> m = Manifest(std::string(Required) + "TerrainSection:\n\tSize: big\n");
    ObjectCreator creator(*m, registry);
    EXPECT_THROW(m->LoadCustomSections(creator), ContentError);
}

TEST_F(CustomSectionFixture, DisposeReleasesEverySectionOnce) {
    // The order matters: the throwing section comes first, so the counting one is reached only if
    // disposal continues past the error.
    std::unique_ptr<ContentManifest> m = Manifest(std::string(Required) + "DisposingSection: x\nCountingSection: y\n");
    ObjectCreator creator(*m, registry);
    m->LoadCustomSections(creator);
    // The first section fails; the second is still disposed, then the error leaves.
    EXPECT_THROW(m->Dispose(), InvalidOperationError);
    // The manifest counts as disposed even though Dispose threw, so the second call below does
    // nothing and throws nothing.
    EXPECT_TRUE(m->IsDisposed());
    m->Dispose();
    // Destroying the manifest must not dispose the sections again; both counts stay at 1.
    m.reset();
    EXPECT_EQ(DisposingSection::Disposals, 1);
    EXPECT_EQ(CountingSection::Disposals, 1);
}

TEST(ContentManifest, AForbiddenKeyOrASecondNameSectionFailsAnOtherwiseValidManifest) {
    // Appended, not added: g++ 12 takes the move out of operator+ in these
    // lambdas for a copy past the end of the string.
    std::string inherits = ErrorText([] { Manifest(std::string(Required).append("Inherits: other\n")); });
    EXPECT_NE(inherits.find("pkg|manifest.yaml"), std::string::npos) << inherits;
    EXPECT_NE(inherits.find("Inherits"), std::string::npos) << inherits;
    // Also from an include.
    EXPECT_THROW(Manifest(Files{{"manifest.yaml", std::string(Required) + "Include: more.yaml\n"},
                                {"more.yaml", "Inherits: other\n"}}),
                 ContentError);
    std::string twice =
        ErrorText([] { Manifest(std::string(Required).append("Metadata:\n\tTitle: a\nMetadata:\n\tTitle: b\n")); });
    EXPECT_NE(twice.find("manifest.yaml:5"), std::string::npos) << twice;
    EXPECT_EQ(Manifest(std::string(Required) + "Metadata:\n\tTitle: a\n")->Metadata().TitleKey(), "a");
}

TEST(ContentManifest, CommaListsAreTrimmedAndKeepEmptyParts) {
    EXPECT_EQ(ContentPathRules::SplitCommaList("a, b ,\tc"), (std::vector<std::string>{"a", "b", "c"}));
    // Two commas always make three parts, even if the last holds just a space. Dropping empty
    // parts is left to the caller, as CoveredPackages does.
    EXPECT_EQ(ContentPathRules::SplitCommaList("a,, "), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(ContentPathRules::SplitCommaList(""), (std::vector<std::string>{""}));
    // Newlines and tabs are trimmed at both ends, but the space between x and y stays.
    EXPECT_EQ(ContentPathRules::Trim(" \t x y \n"), "x y");
}

TEST(ContentManifest, DisposeLeavesThePackageAlone) {
    auto package = Package(Files{{"manifest.yaml", std::string(Required)}});
    {
        ContentManifest m("p", package, "manifest.yaml");
        // Both Dispose and the destructor at the end of this block have run before the count is
        // read. The package is shared, and closing it is up to its other holder.
        m.Dispose();
    }
    EXPECT_EQ(package->disposeCount, 0);
}

} // namespace ContentManifestTests
} // namespace Veltor
