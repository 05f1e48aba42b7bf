/*
 * Walks the manifest's folder table with a cursor and turns each accepted row into an open
 * writable package. MoveNext releases the previous package, then filters rows by classification
 * and by the path check before it opens one; Current hands out the result. An enumeration holds at
 * most one package at a time, so a caller must be done with it before advancing.
 */
#include "Veltor.Game/Services/MapFolderEnumerator.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/MapClassification.h"
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/Content/Manifest/MapFoldersSection.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <filesystem>
#include <string_view>

namespace Veltor {

MapFolderEnumerator::Enumeration::Enumeration(const ContentManifest& manifest, ContentFileSystem& fileSystem,
                                              int32_t classification)
    : manifest_(&manifest), fileSystem_(&fileSystem), classification_(classification) {}

MapFolderEnumerator::Enumeration::Enumeration(Enumeration&& other) noexcept
    : manifest_(other.manifest_), fileSystem_(other.fileSystem_), classification_(other.classification_),
      table_(other.table_), next_(other.next_), started_(other.started_), onElement_(other.onElement_),
      disposed_(other.disposed_), current_(std::move(other.current_)) {
    // The source counts as disposed from here on: its destructor releases nothing, and a MoveNext
    // on it throws instead of walking the table a second time.
    other.disposed_ = true;
    other.onElement_ = false;
}

MapFolderEnumerator::Enumeration::~Enumeration() {
    // An exception that left a destructor would end the program, so a failure to dispose the
    // package is logged here.
    try {
        Dispose();
    } catch (const std::exception& error) {
        WriteLogError(MapCache::LogChannel, error);
    }
}

void MapFolderEnumerator::Enumeration::ReleaseCurrent() {
    // The member is emptied before the package is disposed, so if Dispose throws, the enumeration
    // no longer refers to the package and will not dispose it twice.
    std::shared_ptr<WritableContentPackage> held = std::move(current_);
    current_.reset();
    onElement_ = false;
    if (held != nullptr) held->Dispose();
}

bool MapFolderEnumerator::Enumeration::MoveNext() {
    if (disposed_) throw ObjectDisposedError("The map folder enumeration is disposed.");
    if (!started_) {
        started_ = true;
        // The test the map cache's scan begins with: no table, no folders.
        table_ = manifest_->Get<MapFoldersSection>();
    }
    // Runs before the end is tested, so the call that returns false also releases the last
    // package.
    ReleaseCurrent();
    if (table_ == nullptr) return false;
    const std::string supportDirectory = PlatformPaths::DefaultSupportDirectory();
    while (next_ < table_->Folders().size()) {
        // The cursor moves on before the row is examined: a row that is skipped or throws is not
        // tried again by the next call.
        const auto& [tableName, classificationText] = table_->Folders()[next_++];
        // A row without classification text keeps Unknown, so it is taken only by an enumeration
        // that asks for Unknown.
        int32_t classification = static_cast<int32_t>(MapClassification::Unknown);
        if (!classificationText.empty()) {
            std::optional<MapClassification> parsed = ParseMapClassification(classificationText);
            if (!parsed) {
                WriteLogLine(MapCache::LogChannel, fmt::format("The map folder '{}' has the unknown classification "
                                                               "'{}'; it is skipped.",
                                                               tableName, classificationText));
                continue;
            }
            classification = static_cast<int32_t>(*parsed);
        }
        if (classification != classification_) continue;
        std::string_view name = tableName;
        // One leading '~' is dropped for the check and the opening, so "~maps" is opened as
        // "maps"; the log lines keep the table's spelling.
        if (name.starts_with('~')) name.remove_prefix(1);
        MapFolderPath::Decision decision = MapFolderPath::Check(name, supportDirectory);
        if (decision.Action == MapFolderPath::Use::Skip) {
            WriteLogLine(MapCache::LogChannel,
                         fmt::format("The map folder '{}' is skipped: {}.", tableName, decision.Reason));
            continue;
        }
        // Must come before OpenPackage, which needs the folder to be there. Missing parents are
        // made too, and an existing directory is no error.
        if (decision.Action == MapFolderPath::Use::CreateAndOpen) std::filesystem::create_directories(decision.Path);
        std::shared_ptr<ContentPackage> package;
        try {
            package = fileSystem_->OpenPackage(name);
        } catch (const FileNotFoundError&) {
            // A folder outside the support directory is taken only when it exists.
            WriteLogLine(MapCache::LogChannel,
                         fmt::format("The map folder '{}' does not exist; it is skipped.", tableName));
            continue;
        }
        if (package != nullptr) {
            auto writable = std::dynamic_pointer_cast<WritableContentPackage>(package);
            // The package is not in current_ yet, so ReleaseCurrent could not reach it; it is
            // disposed here before the throw.
            if (writable == nullptr) {
                package->Dispose();
                throw InvalidCastError(
                    fmt::format("The map folder '{}' opens as a package that cannot be written.", tableName));
            }
            current_ = std::move(writable);
        }
        onElement_ = true;
        return true;
    }
    return false;
}

const std::shared_ptr<WritableContentPackage>& MapFolderEnumerator::Enumeration::Current() const {
    // The flag is tested and not the pointer, since null is a valid value for a folder the
    // enumeration stands on.
    if (!onElement_) throw InvalidOperationError("The map folder enumeration is not on a folder.");
    return current_;
}

void MapFolderEnumerator::Enumeration::Reset() { throw NotSupportedError("A map folder enumeration cannot be reset."); }

void MapFolderEnumerator::Enumeration::Dispose() {
    if (disposed_) return;
    // Set before the release, so a second Dispose returns at once even when the first one threw.
    disposed_ = true;
    // The table walk itself holds nothing to release.
    ReleaseCurrent();
    table_ = nullptr;
}

} // namespace Veltor
