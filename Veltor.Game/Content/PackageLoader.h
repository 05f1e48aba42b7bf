#pragma once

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
};

} // namespace Veltor
