/*
 * Walks the package's file names and passes on those directly inside one folder, cut down to the
 * part after the folder's path. Each step moves an inner ZipPackageFileNames pass forward until
 * ChildRest accepts a name. The inner pass exists only between the first step and the end of the
 * walk, an error or Dispose.
 */
#include "Veltor.Game/Content/ZipFolderChildNames.h"

#include "Veltor.Game/Content/ZipPackage.h"
#include "Veltor.Game/Support/Errors.h"

#include <string_view>

namespace Veltor {

namespace {
// The rest of `name` after "<path>/" when it names a file directly in the
// folder; an empty view otherwise.
std::string_view ChildRest(std::string_view name, std::string_view path) {
    // The '/' check keeps "mapsold/a.txt" out of the folder "maps".
    if (name.size() <= path.size() || !name.starts_with(path) || name[path.size()] != '/') return {};
    std::string_view rest = name.substr(path.size() + 1);
    int parts = 0;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        // Empty parts do not count. For "maps", "maps/a.txt" leaves "a.txt" with one part and is
        // listed; "maps/sub/a.txt" leaves two parts and is not.
        if (end > start) ++parts;
        start = end + 1;
    }
    return parts == 1 ? rest : std::string_view();
}
} // namespace

ZipFolderChildNames::ZipFolderChildNames(std::shared_ptr<const ZipPackage> package, std::string path)
    : ZipFolderChildNames(Passkey{}, std::move(package), std::move(path), State::Created) {}

ZipFolderChildNames::ZipFolderChildNames(Passkey, std::shared_ptr<const ZipPackage> package, std::string path,
                                         State state)
    : package_(std::move(package)), path_(std::move(path)), state_(state),
      creatingThread_(std::this_thread::get_id()) {}

PassIterator<ZipFolderChildNames> ZipFolderChildNames::begin() {
    if (state_ == State::Created && creatingThread_ == std::this_thread::get_id()) {
        state_ = State::Ready;
        return PassIterator<ZipFolderChildNames>::Start(this, nullptr);
    }
    return PassIterator<ZipFolderChildNames>::Start(
        nullptr, std::make_unique<ZipFolderChildNames>(Passkey{}, package_, path_, State::Ready));
}

bool ZipFolderChildNames::MoveNext() {
    try {
        switch (state_) {
        case State::Ready:
            // Set before anything can throw, so a failed start ends the pass and later steps
            // return false.
            state_ = State::Finished;
            if (!package_) throw NullReferenceError("The listing has no package.");
            names_.emplace(package_);
            inner_ = names_->begin();
            state_ = State::InLoop;
            break;
        case State::Suspended:
            state_ = State::InLoop;
            // The inner pass still stands on the name given last, so it must move on first.
            ++*inner_;
            break;
        default: return false;
        }
        return Advance();
    } catch (...) {
        Dispose();
        throw;
    }
}

bool ZipFolderChildNames::Advance() {
    for (; !(*inner_ == EnumeratorSentinel{}); ++*inner_) {
        std::string_view rest = ChildRest(**inner_, path_);
        if (rest.empty()) continue;
        // Copied, because `rest` is a view into the inner pass's current name.
        current_ = rest;
        state_ = State::Suspended;
        return true;
    }
    Dispose();
    return false;
}

void ZipFolderChildNames::Reset() { throw NotSupportedError("A zip folder listing cannot be reset."); }

void ZipFolderChildNames::Dispose() noexcept {
    if (state_ != State::Suspended && state_ != State::InLoop) return;
    state_ = State::Finished;
    // The iterator refers to the listing in names_, so it goes first.
    inner_.reset();
    names_.reset();
}

} // namespace Veltor
