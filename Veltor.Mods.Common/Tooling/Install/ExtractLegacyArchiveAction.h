#pragma once

// Extracts files of a legacy install archive (LegacyArchiveDirectory)
// through the implode decoder: each target's value names a file of the
// archive's directory. The output of one file is capped at
// InstallSteps::MaxExtractedBytes.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

namespace Veltor::Common {

class ExtractLegacyArchiveAction final : public Object, public SourceInstallAction {
public:
    void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
             std::vector<std::string>& installedFiles, const MessageCallback& messages) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
