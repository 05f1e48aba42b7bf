/*
 * Filters a zip package's file names down to those directly in one folder, one name per step. A
 * pass holds its own listing of the package and an iterator into it, made in StartPass and dropped
 * in EndPass. Advance stops on a match without stepping past it; ResumePass makes that step, and
 * without it the same name would be found again.
 */
#include "Veltor.Game/Content/Zip/ZipFolderChildNames.h"

#include "Veltor.Game/Content/Zip/ZipPackage.h"
#include "Veltor.Game/Support/Errors.h"

#include <string_view>

namespace Veltor {

namespace {
// The rest of `name` after "<path>/" when it names a file directly in the
// folder; an empty view otherwise.
std::string_view ChildRest(std::string_view name, std::string_view path) {
    // The '/' test keeps siblings out: for path "a/b", the name "a/bc" starts with the path but
    // has 'c' where the slash must be.
    if (name.size() <= path.size() || !name.starts_with(path) || name[path.size()] != '/') return {};
    std::string_view rest = name.substr(path.size() + 1);
    int parts = 0;
    std::size_t start = 0;
    // Counts the non-empty parts. For path "a/b", "a/b/x.txt" leaves "x.txt" with one part and is
    // listed; "a/b/c/x.txt" leaves two parts and is not.
    while (start <= rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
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
    : FirstPassSequence(state), package_(std::move(package)), path_(std::move(path)) {}

std::unique_ptr<ZipFolderChildNames> ZipFolderChildNames::NewPass() const {
    return std::make_unique<ZipFolderChildNames>(Passkey{}, package_, path_, State::Ready);
}

void ZipFolderChildNames::StartPass() {
    if (!package_) throw NullReferenceError("The listing has no package.");
    // The iterator walks names_, so the listing must exist first; EndPass drops them in the
    // opposite order.
    names_.emplace(package_);
    inner_ = names_->begin();
}

bool ZipFolderChildNames::Advance() {
    for (; !(*inner_ == EnumeratorSentinel{}); ++*inner_) {
        std::string_view rest = ChildRest(**inner_, path_);
        if (rest.empty()) continue;
        // Copies the text, because the view points into the inner listing's current name, which
        // the next step replaces.
        current_ = rest;
        return true;
    }
    return false;
}

void ZipFolderChildNames::EndPass() noexcept {
    inner_.reset();
    names_.reset();
}

} // namespace Veltor
