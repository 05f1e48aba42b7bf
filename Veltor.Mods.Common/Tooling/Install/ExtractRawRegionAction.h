#pragma once

// Copies byte ranges of one source file: each target has an OffsetKey and a
// LengthKey child (the keys of content source identification). A target
// without one is logged and left out; a range must lie inside the file.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Install/SourceInstallAction.h"

#include <string_view>

namespace Veltor::Common {

class ExtractRawRegionAction final : public Object, public SourceInstallAction {
public:
    static constexpr std::string_view NoOffsetText = " has no offset; skipped";
    static constexpr std::string_view NoLengthText = " has no length; skipped";

    void Run(const TextNode& action, const std::string& sourceRoot, ContentContext* content,
             std::vector<std::string>& installedFiles, const MessageCallback& messages) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
