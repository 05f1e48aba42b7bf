/*
 * Reads a content source out of its text node and registers the fields the loader may fill. The
 * constructor picks out the title and the keyed children itself, then leaves the remaining fields
 * to TypedObjectLoader.
 */
#include "Veltor.Mods.Common/Tooling/ContentSetup/ContentSource.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

// Both constructors copy this list, so changing one source's platforms leaves the others alone.
const std::vector<std::string>& ContentSource::SharedDefaultList() {
    static const std::vector<std::string> list = {"Any"};
    return list;
}

ContentSource::ContentSource() : DefaultList(SharedDefaultList()) {}

ContentSource::ContentSource(const TextNode& node) : DefaultList(SharedDefaultList()) {
    if (node.Value()) Title = std::string(node.Value().View());
    if (const TextEntry* type = node.EntryWithKey(TypeKey)) TypeNode = type->Node();
    if (const TextEntry* check = node.EntryWithKey(CheckKey)) SecondNode = check->Node();
    if (const TextEntry* install = node.EntryWithKey(InstallKey)) {
        std::span<const TextEntry> children = install->Node().Children();
        // An Install child without children still gives an empty list, not a missing one.
        InstallEntries.emplace(children.begin(), children.end());
    }
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
}

// Without a type the result is empty, and ContentSourceFinder::TypeNameOf turns that into the bare
// "SourceFinder".
std::string ContentSource::TypeName() const {
    if (!TypeNode || !TypeNode->Value()) return {};
    return std::string(TypeNode->Value().View());
}

const TypeInfo& ContentSource::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContentSource>("ContentSource")
                                      .Field("Platforms", &ContentSource::DefaultList)
                                      .Field("IdFiles", &ContentSource::IdFiles)
                                      .Field("SearchPaths", &ContentSource::SearchPaths)
                                      .Field("Note", &ContentSource::Note);
    return info;
}

} // namespace Veltor::Common
