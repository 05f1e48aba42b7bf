#pragma once

// Extracts entries of a zip archive: each target's value names an entry. An
// entry yields exactly its declared size; anything else is an error.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

namespace Veltor::Common {

class ExtractZipAction final : public Object, public SourceInstallAction {
public:
    void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
             std::vector<std::string>& installedFiles, const MessageCallback& messages) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
