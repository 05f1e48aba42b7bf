/*
 * Cuts the section's single line of text into the list of choices and registers the section's one
 * field under its manifest name.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/RandomTextSection.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Yarv2 {

std::vector<std::string> RandomTextSection::SplitChoices(const std::string& text) {
    std::vector<std::string> parts;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a further comma, find gives npos and substr takes the whole rest, so the last
        // part needs no case of its own.
        const std::string_view part = rest.substr(0, comma);
        // Empty parts are dropped before the trim, as the list is written.
        if (!part.empty()) {
            const std::string_view trimmed = TrimWhiteSpace(part);
            // Copies the view into a string of its own, as the view points into the caller's text.
            // "a, ,b," gives "a" and "b".
            if (!trimmed.empty()) parts.emplace_back(trimmed);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return parts;
}

const TypeInfo& RandomTextSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomTextSection>("RandomTextSection")
                                      .Base<ContentSection>()
                                      .Field("Choices", &RandomTextSection::Choices)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
