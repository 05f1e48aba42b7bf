/*
 * Finds the shortcut section in a content manifest and describes the class, with its Module field,
 * to the type system.
 */
#include "Veltor.Mods.Common/UI/MainMenu/ContentShortcutSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

// Only the front section counts: a shortcut section in second place gives null, as does a front
// section of another class, through the failed cast. The result shares ownership with the
// manifest's list.
std::shared_ptr<const ContentShortcutSection> ContentShortcutSection::FirstOf(const ContentManifest* manifest) {
    if (manifest == nullptr || !manifest->CustomSectionsLoaded()) return nullptr;
    const std::vector<std::shared_ptr<Object>>& sections = manifest->CustomSections().Items();
    if (sections.empty()) return nullptr;
    return std::dynamic_pointer_cast<const ContentShortcutSection>(sections.front());
}

const TypeInfo& ContentShortcutSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentShortcutSection>("ContentShortcutSection")
                                      .Base<ContentSection>()
                                      .Field("Module", &ContentShortcutSection::Module)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
