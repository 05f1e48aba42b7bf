#pragma once

// One content package as the content set-up windows list it: its title
// key, the files whose presence marks it installed, the sources and the
// download that can supply it, and whether the mod needs it to start.

#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <vector>

namespace Veltor {
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class ContentPackageRecord final : public Object {
public:
    std::string Title;
    std::string Identifier;
    std::vector<std::string> TestFiles;
    std::vector<std::string> SourceKeys;
    std::string DownloadKey;
    bool Required = false;

    ContentPackageRecord() = default;
    // The fields by name from the node's children; the loader's errors for
    // a value that does not convert.
    explicit ContentPackageRecord(const TextNode& node);

    // Every test file (directory tokens expanded) exists; no test files at
    // all counts as installed.
    bool IsInstalled() const;
    // The one per-file test of IsInstalled.
    static bool TestFileExists(const std::string& file);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
