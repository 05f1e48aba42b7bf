#pragma once

#include <memory>
#include <string_view>

namespace Veltor {

class ContentFileSystem;
class ContentPackage;
class PackageReadContext;
class Stream;

// A loader for packages found inside other packages: it reads under the
// shared budget and limits of the read context. A loader object may
// implement both this and PackageLoader and sit in a file system's list of
// loaders.
class NestedPackageLoader {
public:
    virtual ~NestedPackageLoader() = default;

    // The same contract as PackageLoader::TryParsePackage, reading under
    // `context`.
    virtual bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                                 const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) = 0;
};

} // namespace Veltor
