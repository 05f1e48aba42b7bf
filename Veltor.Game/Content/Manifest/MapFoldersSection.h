#pragma once

// The manifest's map-folder table: folder name -> classification, in table
// order. A folder name is a content name ("sample|maps"), or a path,
// optionally behind a directory token ("^SupportDir/maps/sample"); a
// leading '~' marks a folder that may be missing. The classification is a
// MapClassification name or number; empty means Unknown.
//
//     MapFoldersSection:
//         sample|maps: System
//         ~^SupportDir/maps/sample: User
//
// A manifest without the section has no map folders.

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

class TextNode;

class MapFoldersSection final : public ContentSection {
public:
    using Folder = std::pair<std::string, std::string>;

    MapFoldersSection() = default;
    explicit MapFoldersSection(std::vector<Folder> folders) : folders_(std::move(folders)) {}
    // ContentError naming the key when a folder is listed twice.
    static std::unique_ptr<MapFoldersSection> FromNode(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const std::vector<Folder>& Folders() const noexcept { return folders_; }

private:
    std::vector<Folder> folders_;
};

} // namespace Veltor
