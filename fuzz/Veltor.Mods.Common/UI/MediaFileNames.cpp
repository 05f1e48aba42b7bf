// Bytes as a file name of the content browser: the kind test, the
// extension and the filter answer without an error, and the shortened
// source name is at most its limit long and starts as the name did or with
// the shortening prefix. The first byte picks the kind mask.

#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"
#include "Veltor.Mods.Common/UI/Media/MediaFileList.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

using Veltor::Common::MediaBrowserSection;
using Veltor::Common::MediaFileList;
using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const MediaFileList list = [] {
        MediaBrowserSection section;
        section.SpriteExtensions = {".png", ".SHP"};
        section.ModelExtensions = {".vxl"};
        section.SoundExtensions = {".ogg", ".wav"};
        section.VideoExtensions = {".vqa"};
        return MediaFileList(&section);
    }();
    if (size == 0) return 0;
    const int32_t mask = data[0] & 31;
    const std::string_view name(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool allowed = list.KindAllowed(name, mask);
    if (mask == 31) Check(allowed);
    if (mask == 0) Check(!allowed);
    const std::string extension = MediaFileList::LowerExtension(name);
    (void)list.KindOfExtension(extension);
    Check(MediaFileList::MatchesFilter(name, ""));
    Check(MediaFileList::MatchesFilter(name, name));
    const std::string shown = MediaFileList::ShortenedSourceName(name);
    if (shown != name) {
        Check(shown.starts_with(MediaFileList::ShortenedPrefix) || shown.starts_with("^"));
    }
    if (shown.starts_with(MediaFileList::ShortenedPrefix) &&
        Veltor::Utf16Length(name) > MediaFileList::MaxSourceNameLength)
        Check(Veltor::Utf16Length(shown) <= MediaFileList::MaxSourceNameLength);
    return 0;
}
