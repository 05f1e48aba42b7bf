#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/VocabularySeam.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutCheck.h"

#include <mutex>

namespace Veltor::Yarv2 {

FileNameClass VocabularySeam::ClassifyFileName(std::string_view name) const {
    return Veltor::Yarv2::ClassifyFileName(name);
}

ValueOutcome<EntryTableCheck> VocabularySeam::FirstFailingEntry(int32_t planMode, const FileLayerState* state,
                                                                const Interruption& interruption,
                                                                int32_t firstIndex) const {
    LayoutOutcome layout =
        Veltor::Yarv2::FirstFailingEntry(static_cast<PlanMode>(planMode), state, interruption, firstIndex);
    if (!layout.Succeeded()) return ValueOutcome<EntryTableCheck>::Failure(layout.Error());
    EntryTableCheck table{static_cast<int32_t>(layout.Value()->Kind()), {}};
    for (const auto& entry : layout.Value()->EntryList())
        table.Entries.emplace_back(static_cast<ItemKind>(entry->Category()), entry->Name());
    return ValueOutcome<EntryTableCheck>::Success(std::move(table));
}

void VocabularySeam::InstallOnce() {
    static const VocabularySeam seam;
    static std::once_flag installed;
    std::call_once(installed, [] { FileLayerSeam::Install(seam); });
}

} // namespace Veltor::Yarv2
