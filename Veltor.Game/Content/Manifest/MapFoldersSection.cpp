/*
 * Turns the map-folder table into an ordered list of name and classification pairs. The
 * classification stays as written here, so an unknown word raises no error at this stage.
 */
#include "Veltor.Game/Content/Manifest/MapFoldersSection.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

std::unique_ptr<MapFoldersSection> MapFoldersSection::FromNode(const TextNode& node) {
    std::vector<Folder> folders;
    for (const TextEntry& child : node.Children()) {
        if (!child.Key()) continue;
        std::string name(child.Key().View());
        // Compares the full key, '~' included, so "maps" and "~maps" count as two folders.
        // Searching the list itself keeps the table order without a second container.
        if (std::any_of(folders.begin(), folders.end(), [&](const Folder& f) { return f.first == name; }))
            throw ContentError(fmt::format("The map folder '{}' is listed twice.", name));
        // The name is moved only now, after the error text above could still need it.
        folders.emplace_back(std::move(name), std::string(child.Node().Value().View()));
    }
    return std::make_unique<MapFoldersSection>(std::move(folders));
}

const TypeInfo& MapFoldersSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapFoldersSection>("MapFoldersSection")
                                      .Base<ContentSection>()
                                      .NodeConstructor(&MapFoldersSection::FromNode);
    return info;
}

} // namespace Veltor
