// Random prerequisite names with "~" and "!" marks against random owned
// sets: whether a name is met and whether it hides agree with a small model
// that reads the marks one character at a time.

#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

// Names are built from a few letters and both marks, so that owned names
// and marked names meet often.
std::string NameFrom(Veltor::Fuzzing::ByteReader& in) {
    static constexpr char Alphabet[] = {'a', 'b', '~', '!'};
    std::string name;
    const int length = in.Byte() % 6;
    for (int i = 0; i < length; ++i) name.push_back(Alphabet[in.Byte() % 4]);
    return name;
}

bool ModelMet(const std::string& name, const std::set<std::string>& owned) {
    std::string withoutTildes;
    for (char c : name)
        if (c != '~') withoutTildes += c;
    const bool negated = !withoutTildes.empty() && withoutTildes[0] == '!';
    std::string bare;
    for (char c : withoutTildes)
        if (c != '!') bare += c;
    return owned.count(bare) == 1 ? !negated : negated;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using Veltor::Common::PrerequisiteRegistry;
    using Veltor::Fuzzing::Check;
    Veltor::Fuzzing::ByteReader in{data, size};
    std::set<std::string> owned;
    PrerequisiteRegistry::OwnedNames table;
    const int ownedCount = in.Byte() % 5;
    for (int i = 0; i < ownedCount; ++i) {
        std::string name = NameFrom(in);
        owned.insert(name);
        table[name] += 1;
    }
    while (in.More()) {
        const std::string name = NameFrom(in);
        Check(PrerequisiteRegistry::Met(name, table) == ModelMet(name, owned));
        Check(PrerequisiteRegistry::Hides(name) == (!name.empty() && name[0] == '~'));
    }
    return 0;
}
