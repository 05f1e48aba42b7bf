/*
 * Loads a data-tree file of a folder package into mutable entries and writes them back as a whole.
 * Load checks the package kind, reads and parses the text, then proves that writing and parsing
 * again gives equal entries; Save relies on that proof and does not repeat it. FindContentFile and
 * AsFolderPackage turn a content name into the package and inner name that Load takes.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Translation/TextFileRecord.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Tooling/Lint/ReportedText.h"

#include <fmt/format.h>

#include <span>

namespace Veltor::Common {

namespace {

std::vector<MutableTextEntry> MutableEntriesOf(std::span<const TextEntry> entries) {
    std::vector<MutableTextEntry> copies;
    copies.reserve(entries.size());
    for (const TextEntry& entry : entries) copies.push_back(MutableTextEntry::FromEntry(entry));
    return copies;
}

} // namespace

bool FindContentFile(const ContentFileSystem& fileSystem, std::string_view name,
                     std::shared_ptr<ContentPackage>& package, std::string& inside) {
    // A reported success with a null package counts as not found and falls through to the search
    // below.
    if (fileSystem.TryGetPackageContaining(name, package, inside) && package != nullptr) return true;
    const std::vector<std::shared_ptr<ContentPackage>> mounted = fileSystem.MountedPackages();
    // Walked backwards, so that the package mounted last wins when several hold the name.
    for (auto it = mounted.rbegin(); it != mounted.rend(); ++it)
        if ((*it)->Contains(name)) {
            package = *it;
            inside = std::string(name);
            return true;
        }
    return false;
}

std::shared_ptr<FolderPackage> AsFolderPackage(const std::shared_ptr<ContentPackage>& package, std::string_view what) {
    auto folder = std::dynamic_pointer_cast<FolderPackage>(package);
    if (folder == nullptr)
        throw InvalidCastError(fmt::format("'{}' is not in a folder package; only files in folders can be rewritten.",
                                           ReportedText(what)));
    return folder;
}

TextFileRecord TextFileRecord::Load(const std::shared_ptr<ContentPackage>& package, std::string fileName,
                                    std::string_view sourceName) {
    TextFileRecord record;
    record.Package = AsFolderPackage(package, sourceName);
    // The inner name is used for reading; the source name serves only parsing and error messages.
    std::unique_ptr<Stream> stream = record.Package->GetStream(fileName);
    if (stream == nullptr)
        throw FileNotFoundError(fmt::format("The file '{}' does not exist.", ReportedText(sourceName)));
    const std::string text = ReadAllText(std::move(stream));
    record.Entries = MutableEntriesOf(ParseTextString(text, SharedText(sourceName), false));
    record.FileName = std::move(fileName);
    // Written back untouched, the file must parse to the same entries.
    const std::vector<TextEntry> again =
        ParseTextString(WriteMutableTextNodesToString(record.Entries), SharedText(sourceName), false);
    // Both sides are compared as mutable entries, so differences that exist only in the raw text
    // do not cause a refusal.
    if (MutableEntriesOf(again) != record.Entries)
        throw ContentError(fmt::format("The file '{}' would not read back as it is when written again; it is left "
                                       "unchanged.",
                                       ReportedText(sourceName)));
    return record;
}

void TextFileRecord::Save() const {
    const std::string text = WriteMutableTextNodesToString(Entries);
    // The span only borrows the bytes of the local text, which must live until Update returns.
    Package->Update(FileName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace Veltor::Common
