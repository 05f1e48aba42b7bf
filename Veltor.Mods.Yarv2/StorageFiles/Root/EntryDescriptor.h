#pragma once

// A listed or staged entry below a storage root: its record and, while it
// is held open, the descriptors of the entry and of the directory holding
// it. Whoever holds it owns the descriptors; every take empties all three
// fields in one step under the descriptor's own small lock, so two takers
// never both get a descriptor and none is closed twice. Destroying it
// closes what it still holds.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class EntryDescriptor {
public:
    // ArgumentNullError without a record. The descriptors are -1 here.
    EntryDescriptor(std::optional<OperationRecord> record, int32_t isDirectory);
    // Takes over both descriptors (-1 for none); they are closed through
    // the calls given, the system's by default.
    EntryDescriptor(std::optional<OperationRecord> record, int32_t isDirectory, int parentDescriptor,
                    int entryDescriptor, const NativeDescriptorCalls* calls = nullptr);
    EntryDescriptor(const EntryDescriptor&) = delete;
    EntryDescriptor& operator=(const EntryDescriptor&) = delete;
    ~EntryDescriptor();

    // False once the record was taken; otherwise whether the records are equal.
    bool HasRecord(const OperationRecord& record) const;
    // A journal entry's name and number.
    bool TryGetSubjectNumber(std::string& subject, int64_t& number) const;
    // An item entry's kind and identifier; the identifier stays zero otherwise.
    bool TryGetIdentifier(int32_t& kind, StorageId& id) const;
    // Empties the descriptor and hands over what it held, whatever the
    // answer: true only for a record and two open descriptors of a directory.
    bool TakeAll(std::optional<OperationRecord>& record, int& parentDescriptor, int& entryDescriptor);
    // Takes everything and closes the entry's descriptor, then the parent's.
    void Close();
    int32_t IsDirectory() const noexcept { return isDirectory_; }
    std::optional<OperationRecord> Record() const;
    const NativeDescriptorCalls& Calls() const noexcept { return *calls_; }

private:
    mutable std::mutex lock_;
    std::optional<OperationRecord> record_;
    int parentDescriptor_ = -1;
    int entryDescriptor_ = -1;
    int32_t isDirectory_ = 0;
    const NativeDescriptorCalls* calls_;
};

} // namespace Veltor::Yarv2
