/*
 * Runs one legacy import from start to finish: it checks the arguments, takes the process-wide
 * lock, makes the content current, converts the stream to a GridMap and saves that as a package.
 * Saving comes last, so an error in the conversion reaches the caller before the package is
 * touched. The lock and the content scope undo themselves on return or throw.
 */
#include "Veltor.Mods.Yarv2/MapImport/ImportLegacyMap.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"
#include "Veltor.Mods.Yarv2/MapImport/LegacyMapImporter.h"

#include <mutex>

namespace Veltor::Yarv2 {

namespace ImportLegacyMapDetail {

std::mutex& ImportLock() {
    static std::mutex lock;
    return lock;
}

// Puts the content back that was current before, on every path.
class CurrentContentScope {
public:
    // previous_ is read before the new content is published; the other way round it would hold the
    // new content.
    explicit CurrentContentScope(WorldContent& content) : previous_(CurrentContent::Get()) {
        CurrentContent::Publish(&content);
    }
    ~CurrentContentScope() { CurrentContent::Publish(previous_); }
    CurrentContentScope(const CurrentContentScope&) = delete;
    CurrentContentScope& operator=(const CurrentContentScope&) = delete;

private:
    WorldContent* previous_;
};

} // namespace ImportLegacyMapDetail

int32_t ImportLegacyMap(ContentContext& content, Stream& stream, std::string_view fileName,
                        const std::string& packageName, const Common::UtilityContext* lines) {
    using namespace ImportLegacyMapDetail;
    if (!stream.CanRead()) throw ArgumentError("The map stream cannot be read.", "stream");
    if (fileName.empty()) throw ArgumentError("The map needs a file name.", "fileName");
    if (packageName.empty()) throw ArgumentError("The map needs a package name.", "packageName");
    std::scoped_lock lock(ImportLock());
    // Declared after the lock so that it is destroyed before it: the old content is back before
    // the next import can start.
    CurrentContentScope current(content);
    LegacyMapImporter importer;
    importer.UseContext(lines);
    std::unique_ptr<GridMap> map = importer.ImportMap(content, stream, fileName);
    const int32_t spawnPoints = LegacyMapImporter::SpawnPointCount(*map);
    Common::MapImportSupport::SavePackageAtomically(*map, packageName, LegacyMapImporter::PartialSuffix);
    return spawnPoints;
}

} // namespace Veltor::Yarv2
