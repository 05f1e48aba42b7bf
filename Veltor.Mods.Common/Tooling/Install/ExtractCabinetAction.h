#pragma once

// Extracts files of a single-file cabinet archive: each target's value names
// an entry of the cabinet.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

namespace Veltor::Common {

class ExtractCabinetAction final : public Object, public SourceInstallAction {
public:
    void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
             std::vector<std::string>& installedFiles, const MessageCallback& messages) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
