#pragma once

// Extracts files of a multi-volume install cabinet: the action's value names
// the header file; its VolumesKey child lists the volume files (number:
// path relative to the source root), its ExtractKey child the targets, each
// valued with a file's key in the cabinet. Every volume is opened first.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

#include <string_view>

namespace Veltor::Common {

class ExtractVolumeCabinetAction final : public Object, public SourceInstallAction {
public:
    static constexpr std::string_view VolumesKey = "Volumes";
    static constexpr std::string_view ExtractKey = "Extract";

    void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
             std::vector<std::string>& installedFiles, const MessageCallback& messages) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
