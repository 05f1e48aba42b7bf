#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"

#include "Veltor.Game/Support/Errors.h"

#include <atomic>

namespace Veltor::Yarv2 {

namespace {

std::atomic<const FileLayerSeam*>& InstalledSeam() {
    static std::atomic<const FileLayerSeam*> seam{nullptr};
    return seam;
}

} // namespace

bool FileLayerSeam::ClassifyName(std::string_view name, std::optional<std::string>& canonicalName,
                                 ItemKind& kind) const {
    FileNameClass found = ClassifyFileName(name);
    canonicalName = found.Known ? std::move(found.CanonicalName) : std::nullopt;
    kind = found.Known ? found.Kind : ItemKind::Item0;
    return found.Known;
}

const FileLayerSeam& FileLayerSeam::Installed() {
    const FileLayerSeam* seam = InstalledSeam().load(std::memory_order_acquire);
    if (!seam) throw InvalidOperationError("The storage file layer is not installed.");
    return *seam;
}

void FileLayerSeam::Install(const FileLayerSeam& seam) {
    const FileLayerSeam* expected = nullptr;
    if (!InstalledSeam().compare_exchange_strong(expected, &seam, std::memory_order_acq_rel))
        throw InvalidOperationError("The storage file layer is installed already.");
}

FileLayerSeam::Scope::Scope(const FileLayerSeam& seam)
    : previous_(InstalledSeam().exchange(&seam, std::memory_order_acq_rel)) {}

FileLayerSeam::Scope::~Scope() { InstalledSeam().store(previous_, std::memory_order_release); }

} // namespace Veltor::Yarv2
