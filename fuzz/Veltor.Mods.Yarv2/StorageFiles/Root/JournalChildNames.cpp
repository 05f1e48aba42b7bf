// Bytes as a child name of a listed directory: the first byte picks the
// listed kind (3, 4, 6 or another), the rest is the name. A name becomes a
// record or a refusal, never an error, and a record's entry maps back to
// the very name it came from.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/JournalChildNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/RecordPathMapper.h"

#include "FuzzSupport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace JournalChildNamesFuzz {

using namespace Veltor::Yarv2;
using Veltor::Fuzzing::Check;

void Run(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    constexpr std::array<int32_t, 4> Kinds{3, 4, 6, 5};
    const int32_t kind = Kinds[bytes[0] % Kinds.size()];
    const std::string name(bytes.begin() + 1, bytes.end());
    const std::optional<OperationRecord> record = JournalChildNames::RecordFor(kind, name);
    if (!record) return;
    Check(kind != 5);
    const std::string path = RecordPathMapper().RelativePath(*record);
    Check(path.size() > name.size() && path.ends_with("/" + name));
    if (kind == 3) {
        Check(record->Kind() == 7 && record->Subject() == name);
        Check(name.size() == JournalChildNames::JournalNameLength);
    } else {
        Check(JournalChildNames::TaggedName(*record) == name);
        Check(kind == 6 || record->Kind() == 12);
    }
}

} // namespace JournalChildNamesFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    JournalChildNamesFuzz::Run(std::span<const uint8_t>(data, size));
    return 0;
}
