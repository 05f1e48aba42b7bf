#pragma once

// INI-style text: "[name]" headers (the rest of the header line ignored),
// then key=value lines of that section; ';' starts a comment (a value cannot
// hold one). Section names are matched without regard to case; a repeated
// header, also in a later file read together, continues its section, and of
// repeated keys the first value stays. Lines before the first header, and
// after a header line that is not well formed, belong to no section and are
// dropped.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class IniFile {
public:
    // Reads the stream and closes it, also when reading fails.
    explicit IniFile(std::unique_ptr<Stream> stream);
    // Reads the streams in order into one set of sections; they stay open.
    explicit IniFile(const std::vector<Stream*>& streams);

    // The section named so (any case). When there is none: InvalidOperationError
    // naming it, or with allowMissing a new empty section of that name, which
    // is not added to the file.
    IniSection GetSection(std::string_view name, bool allowMissing = false) const;
    // Every section, in the order they were first seen.
    std::vector<const IniSection*> Sections() const;

private:
    void Read(Stream& stream);
    IniSection* Header(std::string_view line);

    OrderedMap<std::string, IniSection> sections_;
};

} // namespace Veltor::Common
