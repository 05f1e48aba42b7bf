#pragma once

// A place on the device that can supply content packages (a disc, another
// installation): its title, the finder type that locates it, and the
// install entries that copy or extract its files. The node's own value is
// the title; its Type child names the finder, its Install child holds the
// install entries and its Check child is kept whole for the finder.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ContentSource final : public Object {
public:
    static constexpr std::string_view TypeKey = "Type";
    static constexpr std::string_view CheckKey = "Check";
    static constexpr std::string_view InstallKey = "Install";

    std::optional<TextNode> TypeNode;
    // The platforms the source exists on.
    std::vector<std::string> DefaultList;
    // Files that tell the source apart from other folders, and where the
    // finder looks first.
    std::vector<std::string> IdFiles;
    std::vector<std::string> SearchPaths;
    std::string Title;
    std::optional<TextNode> SecondNode;
    std::optional<std::vector<TextEntry>> InstallEntries;
    // Shown when the source cannot be looked for automatically.
    std::string Note;

    ContentSource();
    explicit ContentSource(const TextNode& node);

    // The value of the Type child: what the finder's type name is made of.
    std::string TypeName() const;

    static const std::vector<std::string>& SharedDefaultList();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
