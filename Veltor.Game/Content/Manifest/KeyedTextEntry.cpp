/*
 * Maps the metadata keys to private members and turns the two message keys into shown text. Only
 * the title and subtitle go through LocalizeText; the other four fields are plain text.
 */
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& KeyedTextEntry::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KeyedTextEntry>("KeyedTextEntry")
                                      .NonPublicField("Title", &KeyedTextEntry::title_)
                                      .NonPublicField("Description", &KeyedTextEntry::description_)
                                      .NonPublicField("Version", &KeyedTextEntry::version_)
                                      .NonPublicField("Author", &KeyedTextEntry::author_)
                                      .NonPublicField("Subtitle", &KeyedTextEntry::subtitle_)
                                      .NonPublicField("Website", &KeyedTextEntry::website_);
    return info;
}

// Looks the key up on each call, since no translated text is kept here.
std::string KeyedTextEntry::PrimaryText() const { return LocalizeText(title_); }

std::optional<std::string> KeyedTextEntry::SecondaryText() const {
    // Only an absent key gives none; a subtitle key that is present but empty still goes to
    // LocalizeText.
    if (!subtitle_) return std::nullopt;
    return LocalizeText(*subtitle_);
}

} // namespace Veltor
