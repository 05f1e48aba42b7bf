/*
 * Flattens folders and their names into one sequence, using an outer folder enumeration and an
 * index into the current folder's names. MoveNext uses up the names before it advances the
 * folders. Running out and Dispose release through the same helpers.
 */
#include "Veltor.Game/Services/MapCacheFolderWalk.h"

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor {

MapCacheFolderWalk::~MapCacheFolderWalk() {
    try {
        Dispose();
    } catch (...) {
        // A destructor cannot report it; Dispose does.
    }
}

MapCacheFolderWalk::MapCacheFolderWalk(MapCacheFolderWalk&& other) noexcept
    : folders_(other.folders_), outer_(std::move(other.outer_)), folder_(std::move(other.folder_)),
      names_(std::move(other.names_)), next_(other.next_), holdsNames_(other.holdsNames_), started_(other.started_),
      ended_(other.ended_), disposed_(other.disposed_) {
    // Moving from an optional leaves it engaged, so the source is emptied and marked disposed; its
    // destructor then releases nothing.
    other.outer_.reset();
    other.holdsNames_ = false;
    other.disposed_ = true;
}

bool MapCacheFolderWalk::MoveNext() {
    if (disposed_) throw ObjectDisposedError("MapCacheFolderWalk");
    if (ended_) return false;
    if (!started_) {
        started_ = true;
        outer_.emplace(folders_.Begin());
    }
    for (;;) {
        if (holdsNames_) {
            // next_ is one past the current name: with two names it goes 0, 1, 2 and Name reads
            // names_[0], then names_[1]. An empty folder fails this test at once and the loop goes
            // on to the next folder.
            if (next_ < names_.size()) {
                ++next_;
                return true;
            }
            ReleaseNames();
            folder_.reset();
        }
        if (!outer_->MoveNext()) {
            ReleaseFolders();
            ended_ = true;
            return false;
        }
        folder_ = outer_->Current();
        if (folder_ == nullptr) throw NullReferenceError("A map folder opened as no package.");
        names_ = folder_->Contents();
        next_ = 0;
        holdsNames_ = true;
    }
}

void MapCacheFolderWalk::ReleaseNames() noexcept {
    names_.clear();
    next_ = 0;
    holdsNames_ = false;
}

void MapCacheFolderWalk::ReleaseFolders() {
    if (!outer_) return;
    // Forget it first: a failing Dispose must not be retried.
    MapFolderEnumerator::Enumeration outer = std::move(*outer_);
    outer_.reset();
    folder_.reset();
    outer.Dispose();
}

void MapCacheFolderWalk::Dispose() {
    if (disposed_) return;
    // Set first, so a second call, such as the destructor's, does nothing even if the release
    // below throws.
    disposed_ = true;
    // The names are a copy: releasing them cannot fail, so the folder
    // enumeration is always released after them.
    if (holdsNames_) ReleaseNames();
    ReleaseFolders();
}

} // namespace Veltor
