#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string_view>

namespace Veltor {

class ContentFileSystem;
class ContentPackage;
class Stream;

// Turns a stream into a package when it recognises the stream's format.
class PackageLoader {
public:
    virtual ~PackageLoader() = default;

    // On success the loader takes the stream (moving it out of `stream`),
    // sets `package` and returns true. Otherwise it returns false and leaves
    // the stream to the caller, positioned where it was.
    virtual bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                                 std::shared_ptr<ContentPackage>& package) = 0;

    // Content names further loaders by class (the manifest's TypeList28);
    // such classes list this interface in their description.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PackageLoader>("PackageLoader");
        return info;
    }
};

} // namespace Veltor
