/*
 * Builds the texts that name a place in a report and joins gathered places into one message. Both
 * location methods take their file part from FileNameOf.
 */
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"

namespace Veltor::Common {

std::string MigrationReportText::FileNameOf(const MutableTextEntry& entry) {
    // An entry without a source name gives an empty file part, so its place reads "Unit ()".
    const std::string_view name = entry.Location.Name ? entry.Location.Name.View() : std::string_view();
    const std::size_t at = name.find(MigrationRunner::SourceSeparator);
    // Cut after the first separator; a later one stays in the file name.
    return std::string(at == std::string_view::npos ? name : name.substr(at + MigrationRunner::SourceSeparator.size()));
}

// The file is that of the definition, even if the child has another source.
std::string MigrationReportText::ChildLocation(const MutableTextEntry& definition, const MutableTextEntry& child) {
    std::string line(definition.Key.View());
    line += ChildSeparator;
    line += child.Key.View();
    line += FileOpening;
    line += FileNameOf(definition);
    line += FileClosing;
    return line;
}

std::string MigrationReportText::DefinitionLocation(const MutableTextEntry& definition) {
    std::string line(definition.Key.View());
    line += FileOpening;
    line += FileNameOf(definition);
    line += FileClosing;
    return line;
}

std::optional<std::string> MigrationReportText::TakePlaceList(std::string_view heading,
                                                              std::vector<std::string>& places) {
    if (places.empty()) return std::nullopt;
    std::string report = std::string(heading) + MigrationNodeOps::FormatMigrationMessages(places, 0, Bullet);
    // Emptied once the report holds the text, so a second call returns none.
    places.clear();
    return report;
}

} // namespace Veltor::Common
