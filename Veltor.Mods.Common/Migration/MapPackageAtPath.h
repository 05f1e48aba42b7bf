#pragma once

// The map package a developer names on the command line: a relative path
// is opened by a folder package over the engine directory, an absolute one
// by a folder package over its own parent folder (a folder package serves
// nothing outside itself). Null when nothing opens there.

#include <memory>
#include <string_view>

namespace Veltor {
class ContentFileSystem;
class ContentPackage;
} // namespace Veltor

namespace Veltor::Common {

std::shared_ptr<ContentPackage> OpenMapPackageAtPath(std::string_view path, ContentFileSystem* fileSystem);

// The same, or ContentError naming the path when nothing opens there.
std::shared_ptr<ContentPackage> RequireMapPackageAtPath(std::string_view path, ContentFileSystem* fileSystem);

} // namespace Veltor::Common
