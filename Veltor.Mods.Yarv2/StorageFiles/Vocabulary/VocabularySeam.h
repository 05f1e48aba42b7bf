#pragma once

// The file layer's answers to what the value layer asks of it: the
// classification of file names and the walk of the entry tables. Installed
// once when the program starts.

#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"

namespace Veltor::Yarv2 {

class VocabularySeam final : public FileLayerSeam {
public:
    FileNameClass ClassifyFileName(std::string_view name) const override;
    // The layout walk, its layout given as the table it passed.
    ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState* state,
                                                    const Interruption& interruption,
                                                    int32_t firstIndex) const override;

    // Installs the one vocabulary seam of the process; later calls do
    // nothing, so every start-up path may call it.
    static void InstallOnce();
};

} // namespace Veltor::Yarv2
