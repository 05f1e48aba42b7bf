#pragma once

// What the value layer asks of the file layer above it: how a file name is
// classified, and which entry of an entry table fails first. The file layer
// installs its answer once; a test installs a fake for a scope. Asking with
// nothing installed is an InvalidOperationError.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {

class FileLayerState;

// A file name's class: a known name in the table's spelling with its kind,
// or a name of kind 4 by its pattern; Known false (kind 0) otherwise.
struct FileNameClass {
    bool Known = false;
    std::optional<std::string> CanonicalName;
    ItemKind Kind = ItemKind::Item0;
};

// An entry table that passed: the selector it was chosen by, and its entries.
struct EntryTableCheck {
    int32_t Kind = 0;
    std::vector<std::pair<ItemKind, std::string>> Entries;
};

class FileLayerSeam {
public:
    using Interruption = std::function<std::optional<StorageResult>()>;

    virtual ~FileLayerSeam() = default;

    virtual FileNameClass ClassifyFileName(std::string_view name) const = 0;
    // Failures come back as a failed outcome, never raised; a bad selector,
    // an absent state or a negative index are argument errors.
    virtual ValueOutcome<EntryTableCheck> FirstFailingEntry(int32_t planMode, const FileLayerState* state,
                                                            const Interruption& interruption,
                                                            int32_t firstIndex) const = 0;

    // ClassifyFileName in the out-parameter form its callers use.
    bool ClassifyName(std::string_view name, std::optional<std::string>& canonicalName, ItemKind& kind) const;

    static const FileLayerSeam& Installed();
    // For the file layer, once: InvalidOperationError when one is installed.
    static void Install(const FileLayerSeam& seam);

    // Installs a seam for its lifetime and puts back what was there before.
    class Scope {
    public:
        explicit Scope(const FileLayerSeam& seam);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const FileLayerSeam* previous_;
    };
};

} // namespace Veltor::Yarv2
