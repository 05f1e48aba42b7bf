#pragma once

// One journal entry: what it did, its sequence number, the journal file it
// follows (always one with a smaller number; the first entry of a chain
// has sequence 0 and follows none), its own journal name and identifiers,
// the item kinds it touches and the names it changes, each in the folder
// of one of those kinds.

#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntryKind.h"

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class JournalEntry {
public:
    // The most names an entry changes: what the record reader takes.
    static constexpr size_t MaxNames = 4096;

    static std::shared_ptr<const JournalEntry> Create(int32_t version, JournalEntryKind kind, int64_t sequence,
                                                      bool hasPrevious, const std::optional<std::string>& previousName,
                                                      std::string_view journalName, std::string_view idC,
                                                      const std::optional<std::string>& idP,
                                                      const std::vector<ItemKind>& kinds,
                                                      const std::vector<std::string>& names);

    // The check each changed name passes before its order is: a relative
    // name (the folder of its kind, '/', the rest).
    static std::string_view CheckName(std::string_view name, std::string_view paramName);

    int32_t Version() const noexcept { return version_; }
    JournalEntryKind Kind() const noexcept { return kind_; }
    int64_t Sequence() const noexcept { return sequence_; }
    bool HasPrevious() const noexcept { return hasPrevious_; }
    const std::optional<std::string>& PreviousName() const noexcept { return previousName_; }
    const std::string& JournalName() const noexcept { return journalName_; }
    const std::string& IdC() const noexcept { return idC_; }
    const std::optional<std::string>& IdP() const noexcept { return idP_; }
    const std::vector<ItemKind>& Kinds() const noexcept { return kinds_; }
    const std::vector<std::string>& Names() const noexcept { return names_; }

    bool operator==(const JournalEntry&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    JournalEntry() = default;

    int32_t version_ = 1;
    JournalEntryKind kind_ = JournalEntryKind::Install;
    int64_t sequence_ = 0;
    bool hasPrevious_ = false;
    std::optional<std::string> previousName_;
    std::string journalName_;
    std::string idC_;
    std::optional<std::string> idP_;
    std::vector<ItemKind> kinds_;
    std::vector<std::string> names_;
};

} // namespace Veltor::Yarv2
