#pragma once

// Locates a content source on this device. The content names the finder of
// a source by the value of its Type child, with TypeNameSuffix appended
// ("Folder" names FolderSourceFinder); only registered classes are made.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ContentSource;

class ContentSourceFinder {
public:
    static constexpr std::string_view TypeNameSuffix = "SourceFinder";
    // The kinds the installation lists when no source is usable: sources
    // the user can insert or mount, and installations of other programs.
    static constexpr int32_t MediaKind = 1;
    static constexpr int32_t InstallationKind = 2;

    virtual ~ContentSourceFinder() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ContentSourceFinder>("ContentSourceFinder");
        return info;
    }

    // Where the source was found, or none. Runs on a background task.
    virtual std::optional<std::string> FindSourcePath(const ContentSource& source) = 0;
    virtual int32_t SourceKind() const = 0;

    static std::string TypeNameOf(std::string_view sourceType) {
        std::string name(sourceType);
        name += TypeNameSuffix;
        return name;
    }
};

} // namespace Veltor::Common
