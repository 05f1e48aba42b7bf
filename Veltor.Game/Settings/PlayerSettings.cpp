#include "Veltor.Game/Settings/PlayerSettings.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>

namespace Veltor {

namespace {

// The name without the white space at its ends other than plain spaces: a
// lobby's text keeps the spaces at the ends of a value, but reads any other
// white space there (a vertical tab, a no-break space) as the line's own, so
// it could not carry such a name.
std::string_view WithoutOtherWhiteSpaceAtTheEnds(std::string_view name) {
    const std::string_view inner = TrimWhiteSpace(name);
    if (inner.empty()) return name; // white space only: the default name
    // The white space runs at the ends hold whole code points, and no byte of
    // a longer sequence is a space.
    const std::size_t leadSize = static_cast<std::size_t>(inner.data() - name.data());
    const std::size_t trailSize = name.size() - leadSize - inner.size();
    const std::size_t firstSpace = name.substr(0, leadSize).find(' ');
    const std::size_t lastSpace = name.substr(leadSize + inner.size()).rfind(' ');
    const std::size_t begin = firstSpace == std::string_view::npos ? leadSize : firstSpace;
    const std::size_t end = name.size() - (lastSpace == std::string_view::npos ? trailSize : trailSize - lastSpace - 1);
    return name.substr(begin, end - begin);
}

} // namespace

std::string PlayerSettings::RemoveForbiddenCharacters(std::string_view name) {
    std::string result;
    result.reserve(name.size());
    // All forbidden characters are ASCII, so no byte of a longer UTF-8
    // sequence matches one.
    for (char c : name)
        if (std::find(ForbiddenNameCharacters.begin(), ForbiddenNameCharacters.end(), c) ==
            ForbiddenNameCharacters.end())
            result += c;
    return result;
}

std::string PlayerSettings::SanitizeName(std::string_view name) {
    std::string result = RemoveForbiddenCharacters(name);
    // Cut before the check: a name whose first code units are white space
    // would otherwise be cut to white space only, which a second pass
    // replaces, so a sanitized name would not stay as it is.
    result.resize(TruncateToUtf16Length(result, MaxNameLength).size());
    result = std::string(WithoutOtherWhiteSpaceAtTheEnds(result));
    bool reserved = std::find(ReservedNames.begin(), ReservedNames.end(), result) != ReservedNames.end();
    if (TrimWhiteSpace(result).empty() || reserved) result = PlayerSettings().Name;
    return result;
}

const TypeInfo& PlayerSettings::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PlayerSettings>("PlayerSettings")
            .Marker(FieldDocumentationText{"Name", "The name other players see in the lobby and in the match."})
            .Marker(FieldDocumentationText{"Colour", "The colour the player takes in a new lobby."})
            .Marker(FieldDocumentationText{"Faction", "The faction the player takes in a new lobby."})
            .Field("Name", &PlayerSettings::Name)
            .Field("Faction", &PlayerSettings::Faction)
            .Field("Colour", &PlayerSettings::Colour)
            .Field("SavedColours", &PlayerSettings::SavedColours)
            .Field("LastServer", &PlayerSettings::LastServer);
    return info;
}

} // namespace Veltor
