// What the main menu reads of a manifest: the content its content button
// switches to (only as the first custom section), the web services with
// their defaults, and the languages the translations declare.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentShortcutSection.h"
#include "Veltor.Mods.Common/UI/MainMenu/LanguageServices.h"
#include "Veltor.Mods.Common/UI/Profiles/ProfileSourceSection.h"
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MainMenuSectionsTests {

// Reads section text through a real manifest and checks what the main menu takes from it.
// ManifestOf puts two fixed lines before the text, since a test gives just the sections it is
// about, wraps the result as a package in memory and loads the custom sections, so a returned
// manifest is ready for lookups. The registry and the creator end with that call, and the manifest
// alone is handed on. The lookups are then tried with a full manifest, an empty one and null.
std::unique_ptr<ContentManifest> ManifestOf(const std::string& sections) {
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    // The manifest texts below name these section types, so they are registered before the creator
    // is built on this registry.
    registry.Add<ContentShortcutSection>();
    registry.Add<WebServicesSection>();
    registry.Add<ProfileSourceSection>();
    auto manifest = std::make_unique<ContentManifest>(
        "test",
        Veltor::Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n" + sections}}),
        "manifest.yaml");
    ObjectCreator creator(*manifest, registry);
    manifest->LoadCustomSections(creator);
    return manifest;
}

TEST(MainMenuSectionsTest, TheContentButtonsTargetIsTheFirstCustomSectionOnly) {
    const auto first = ManifestOf("ContentShortcutSection:\n\tModule: campaign\nProfileSourceSection:\n");
    const auto shortcut = ContentShortcutSection::FirstOf(first.get());
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->Module, "campaign");
    // The same two sections in the other order: the shortcut is present but second, so the answer
    // is null. The temporary manifest lives until the whole statement ends, which covers the
    // lookup.
    EXPECT_EQ(ContentShortcutSection::FirstOf(
                  ManifestOf("ProfileSourceSection:\nContentShortcutSection:\n\tModule: campaign\n").get()),
              nullptr);
    EXPECT_EQ(ContentShortcutSection::FirstOf(ManifestOf("").get()), nullptr);
    EXPECT_EQ(ContentShortcutSection::FirstOf(nullptr), nullptr);
}

TEST(MainMenuSectionsTest, WebServicesOverrideTheDefaultAddresses) {
    const auto manifest = ManifestOf("WebServicesSection:\n"
                                     "\tNewsAddress: http://127.0.0.1:9/news\n"
                                     "\tNewsCacheFile: feed.yaml\n"
                                     "\tServerListAddress: http://127.0.0.1:9/games\n");
    // The text leaves out MapRepositoryAddress, so that field has to match a default-constructed
    // WebServiceSettings while the three given ones are replaced.
    const std::shared_ptr<WebServicesSection> services = WebServicesSection::Of(manifest.get());
    EXPECT_EQ(services->NewsAddress, "http://127.0.0.1:9/news");
    EXPECT_EQ(services->NewsCacheFile, "feed.yaml");
    EXPECT_EQ(services->ServerListAddress, "http://127.0.0.1:9/games");
    EXPECT_EQ(services->MapRepositoryAddress, WebServiceSettings{}.MapRepositoryAddress) << "kept where not given";
    EXPECT_EQ(services->VersionCheckStatus(), 0);
    // Shared pointers compare by address, so an equal copy would not pass here.
    EXPECT_EQ(WebServicesSection::Of(manifest.get()), services) << "the manifest's own section";

    // The temporary manifest is gone after this statement. The shared pointer keeps the section
    // alive for the checks that follow.
    const std::shared_ptr<WebServicesSection> defaults = WebServicesSection::Of(ManifestOf("").get());
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->NewsCacheFile, WebServiceSettings{}.NewsCacheFile);
    // Unlike FirstOf, which answers null for a null manifest, this lookup still gives a settings
    // object.
    EXPECT_NE(WebServicesSection::Of(nullptr), nullptr);
}

TEST(MainMenuSectionsTest, LanguagesAreTheDeclaredLocales) {
    // The text declares fr before de, and the codes come back sorted. With no locales or no
    // manifest the list is "en" rather than empty.
    EXPECT_EQ(LanguageServices::AvailableCodes(ManifestOf("Locales:\n\tfr\n\tde\n").get()),
              (std::vector<std::string>{"de", "fr"}));
    EXPECT_EQ(LanguageServices::AvailableCodes(ManifestOf("").get()), std::vector<std::string>{"en"});
    EXPECT_EQ(LanguageServices::AvailableCodes(nullptr), std::vector<std::string>{"en"});
}

} // namespace MainMenuSectionsTests
} // namespace Veltor::Common
