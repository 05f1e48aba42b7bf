#pragma once

// Each message file must parse, and no message id may be defined twice in
// one file: every parse error is an error (file, line, column, message),
// and every repeat of an id a warning (the same id in two files is fine).
// The package's files are those its manifest lists as localised files,
// opened from the content's file system; a map's are those its message
// overrides list, opened from the map package (nothing without overrides).

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/MapLintCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/PackageLintCheck.h"

#include <span>
#include <string>

namespace Veltor {
class ReadOnlyFileSystem;
}

namespace Veltor::Common {

class MessageFileCheck final : public Object, public PackageLintCheck, public MapLintCheck {
public:
    using Report = PackageLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content) override;
    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const GridMap& map) override;

    // The files in order; a file that does not open raises out of here.
    static void ValidateFiles(const Report& onError, const Report& onWarning, const ReadOnlyFileSystem& files,
                              std::span<const std::string> fileNames);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
