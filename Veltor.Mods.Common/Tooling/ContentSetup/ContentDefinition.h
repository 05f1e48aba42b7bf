#pragma once

// The content a mod needs before it can start, a section of its manifest:
//
//     ContentDefinition:
//         LaunchMod: example
//         QuickDownload: basefiles
//         Packages:
//             base: Base files
//                 Identifier: base
//                 TestFiles: ^SupportDir/Content/example/base.dat
//                 Sources: disc, steam
//                 Download: basefiles
//                 Required: true
//         Sources: example|installer/sources.yaml
//         Downloads: example|installer/downloads.yaml
//
// The files of Sources and Downloads hold one source or download per
// top-level entry.

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ReadOnlyFileSystem;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class ContentDownload;
class ContentPackageRecord;
class ContentSource;

using ContentPackageTable = OrderedMap<std::string, std::shared_ptr<const ContentPackageRecord>>;
using ContentSourceTable = OrderedMap<std::string, std::shared_ptr<const ContentSource>>;
using ContentDownloadTable = OrderedMap<std::string, std::shared_ptr<const ContentDownload>>;

class ContentDefinition final : public ContentSection {
public:
    static constexpr std::string_view PackagesKey = "Packages";

    // Empty for none.
    std::string QuickDownload;
    std::string TargetMod;
    ContentPackageTable Packages;
    std::vector<std::string> DownloadFiles;
    std::vector<std::string> SourceFiles;

    ContentDefinition() = default;
    // The fields by name, then one package per child of the Packages child.
    explicit ContentDefinition(const TextNode& node);
    static std::unique_ptr<ContentDefinition> FromNode(const TextNode& node);

    // The top-level entries of the files, merged in order, each made into a
    // record under its key. The file system's and the parser's errors for a
    // file that is missing or does not parse.
    ContentSourceTable LoadSources(const ReadOnlyFileSystem& files) const;
    ContentDownloadTable LoadDownloads(const ReadOnlyFileSystem& files) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
