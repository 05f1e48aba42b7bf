#pragma once

// Copies plain files of a source folder: the action's value names the folder
// (relative to the source root), each target's value a file in it.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

namespace Veltor::Common {

class CopyFilesAction final : public Object, public SourceInstallAction {
public:
    void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
             std::vector<std::string>& installedFiles, const MessageCallback& messages) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
