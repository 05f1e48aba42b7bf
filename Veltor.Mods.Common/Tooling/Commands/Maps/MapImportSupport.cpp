/*
 * Helpers without state of their own, which take imported text to entities and the finished map to
 * disk. SplitKeepingEmpty cuts a line into views that PartAt reads with a bounds check. A step
 * numbers its entities with NextEntityKey and hands them over together through AppendEntities;
 * SavePackageAtomically then writes the map.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <span>

namespace Veltor::Common::MapImportSupport {

std::vector<std::string_view> SplitKeepingEmpty(std::string_view text) {
    // The parts are views into the text, so its buffer must outlive them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // The rest after the last comma is a part too: "a," gives "a" and an empty part, and an
        // empty text gives one empty part.
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string AsciiUpperCase(std::string_view text) {
    std::string raised(text);
    for (char& c : raised)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return raised;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view PartAt(const std::vector<std::string_view>& parts, std::size_t index, std::string_view line) {
    if (index >= parts.size()) throw IndexOutOfRangeError(fmt::format("The line '{}' has no part {}.", line, index));
    return parts[index];
}

void WriteConsoleLine(const Common::UtilityContext* context, std::string_view line) {
    if (context != nullptr)
        context->WritePrintableLine(line);
    else
        Common::WriteStandardOutputLine(Common::PrintableLine(line));
}

std::string NextEntityKey(const GridMap& map, std::size_t collected, std::string_view prefix) {
    // With 12 entities in the map and 3 collected, the number is 15. The collected ones must not
    // be in the map yet, or they would count twice.
    return fmt::format("{}{}", prefix, map.EntityEntries.Entries().size() + collected);
}

void AppendEntities(GridMap& map, std::vector<TextEntry> entries) {
    // The span looks into the list that is replaced below, so the old entries are copied out
    // first; the new ones follow them in order.
    const std::span<const TextEntry> old = map.EntityEntries.Entries();
    std::vector<TextEntry> all(old.begin(), old.end());
    all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    map.EntityEntries = TextEntryList(std::make_shared<const std::vector<TextEntry>>(std::move(all)));
}

bool DefinesEntityType(const GridMap& map, const std::string& type) {
    // A map without rules or without descriptors defines no type.
    const ReadOnlyLookup* descriptors = map.Rules() == nullptr ? nullptr : map.Rules()->EntityDescriptors();
    return descriptors != nullptr && descriptors->ContainsKey(type);
}

void SavePackageAtomically(GridMap& map, const std::string& packageName, std::string_view partialSuffix) {
    const std::filesystem::path output = std::filesystem::current_path() / packageName;
    // The partial file lies in the same directory as the output, so the rename stays within one
    // file system.
    const std::filesystem::path partial = output.string() + std::string(partialSuffix);
    std::error_code ignored;
    // Clears what an interrupted run may have left under the partial name; a missing file is no
    // error here.
    std::filesystem::remove(partial, ignored);
    try {
        auto package = std::make_shared<WritableZipPackage>(partial, true);
        map.Save(package);
        package->Commit();
        package->Dispose();
        // Renaming replaces an existing output, so it comes last, after the commit and the
        // dispose.
        std::filesystem::rename(partial, output);
    } catch (...) {
        // The error code form cannot throw, so the first exception is the one that reaches the
        // caller.
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

} // namespace Veltor::Common::MapImportSupport
