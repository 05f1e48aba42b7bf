/*
 * Builds a whole content set in memory within one constructor: types are registered, file texts
 * stored, and a manifest naming those files is generated and parsed. The object creator comes last
 * because it is made from both the manifest and the registry.
 */
#include "TestSupport/Widgets/TestLayoutContent.h"

#include "Veltor.Game/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"

namespace Veltor::Testing {

namespace {

std::string ListSection(std::string_view key, const TestLayoutContent::Files& files) {
    // An empty list gives no section at all, not a bare key. One file "a.yaml" under "LayoutFiles"
    // gives "LayoutFiles:", then "a.yaml" indented by four spaces.
    if (files.empty()) return {};
    std::string text = std::string(key) + ":\n";
    for (const auto& file : files) text += "    " + file.first + "\n";
    return text;
}

} // namespace

TestLayoutContent::TestLayoutContent(const Files& layoutFiles, void (*registerTypes)(TypeRegistry&),
                                     const Files& valueFiles) {
    registry_.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    if (registerTypes != nullptr) registry_.AddModule(TypeRegistry::EngineModuleName, registerTypes);
    for (const auto& [name, text] : layoutFiles) files_.Set(name, text);
    for (const auto& [name, text] : valueFiles) files_.Set(name, text);
    std::string manifest = "Packages: Default\nContextObject: Rules\n" + ListSection("LayoutFiles", layoutFiles) +
                           ListSection("FileList17", valueFiles);
    manifest_ =
        std::make_unique<ContentManifest>("test", Package("pkg", {{"manifest.yaml", manifest}}), "manifest.yaml");
    creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
}

} // namespace Veltor::Testing
