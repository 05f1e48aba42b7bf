#pragma once

// A data-tree text file of a folder package, parsed with its comments for
// a command that rewrites values in place and saves the file back.
//
// Load refuses (ContentError naming the file) a file that does not read
// back as it was parsed once written: saving it would change more than the
// values the command means to change.

#include "Veltor.Game/DataTree/MutableTextEntry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentFileSystem;
class ContentPackage;
class FolderPackage;
} // namespace Veltor

namespace Veltor::Common {

struct TextFileRecord {
    std::shared_ptr<FolderPackage> Package;
    // Inside the package.
    std::string FileName;
    std::vector<MutableTextEntry> Entries;

    // InvalidCastError when the package is no folder package;
    // FileNotFoundError when it has no such file; the parser's error (with
    // the source name and line) when the text does not parse.
    static TextFileRecord Load(const std::shared_ptr<ContentPackage>& package, std::string fileName,
                               std::string_view sourceName);
    // The entries as data-tree text, written in place of the file.
    void Save() const;
};

// The package that serves a content file name and the name inside it: the
// explicit or indexed holder, else the last mounted package that holds it.
bool FindContentFile(const ContentFileSystem& fileSystem, std::string_view name,
                     std::shared_ptr<ContentPackage>& package, std::string& inside);

// The folder package itself; InvalidCastError naming `what` for any other.
std::shared_ptr<FolderPackage> AsFolderPackage(const std::shared_ptr<ContentPackage>& package, std::string_view what);

} // namespace Veltor::Common
