/*
 * Checks that the factory asks for the grid type at the first Create, reuses the answer for later
 * entries and asks again after a failed read. The second test lets the value travel from manifest
 * text through GridTypeSource into an entry.
 */
#include "Veltor.Game/Services/MapEntryFactory.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Services/GridTypeSource.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace MapEntryFactoryTests {

TEST(MapEntryFactory, TheGridTypeIsReadOnceForEveryEntry) {
    int reads = 0;
    // The comma expression counts the call and then returns 1, so reads shows how often the
    // factory asked.
    MapEntryFactory factory([&] { return ++reads, 1; });
    EXPECT_EQ(reads, 0);
    auto a = factory.Create("a");
    auto b = factory.Create("b");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(a->Uid(), "a");
    EXPECT_EQ(b->GridType(), 1);
    EXPECT_THROW(MapEntryFactory(nullptr), ArgumentNullError);
    // A read that fails is tried again.
    bool fail = true;
    MapEntryFactory flaky([&] {
        if (fail) throw ContentError("bad grid");
        return 0;
    });
    EXPECT_THROW(flaky.Create("x"), ContentError);
    fail = false;
    EXPECT_EQ(flaky.Create("x")->GridType(), 0);
}

TEST(MapEntryFactory, TheSourceReadsTheManifestsGridShape) {
    Testing::TempDirectory temp;
    auto package = std::make_shared<FolderPackage>(temp.Path().string());
    Testing::WriteFileText(temp / "manifest.yaml", "Packages: Default\nContextObject: None\n");
    ContentManifest plain("p", package, "manifest.yaml");
    EXPECT_EQ(GridTypeSource(plain).Read(), 0);
    // Both manifests use the same file name in the same package, so the text is replaced only
    // after the first one was read as 0.
    Testing::WriteFileText(temp / "manifest.yaml",
                           "Packages: Default\nContextObject: None\nGridShape:\n\tType: Diamond\n");
    ContentManifest diamond("p", package, "manifest.yaml");
    GridTypeSource source(diamond);
    EXPECT_EQ(MapEntryFactory([&] { return source.Read(); }).Create("m")->GridType(), 1);
}

} // namespace MapEntryFactoryTests
} // namespace Veltor
