/*
 * Reads the names of a host's extensions out of a content manifest, in the order they are written.
 * NamesIn builds a small manifest around the given section text, loads its custom sections and
 * asks for the names.
 */
#include "Veltor.Game/Hosting/ServerExtensionsSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace ServerExtensionsSectionTests {

std::vector<std::string> NamesIn(std::string text) {
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    ContentManifest manifest(
        "p", Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n" + text}}),
        "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    // The section is an object made through the registry and the creator, so it has to be loaded
    // before NamesOf can find it. A manifest without the section gives an empty list.
    manifest.LoadCustomSections(creator);
    return ServerExtensionsSection::NamesOf(manifest);
}

TEST(ServerExtensionsSectionTest, TheManifestNamesTheHostsExtensionsInOrder) {
    EXPECT_EQ(NamesIn("ServerExtensionsSection:\n\tExtensions: LobbyRequestHandlers, ConsoleHostLog\n"),
              (std::vector<std::string>{"LobbyRequestHandlers", "ConsoleHostLog"}));
    EXPECT_TRUE(NamesIn("").empty());
}

} // namespace ServerExtensionsSectionTests
} // namespace Veltor
