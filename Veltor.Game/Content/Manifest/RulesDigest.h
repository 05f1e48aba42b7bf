#pragma once

// A digest of the files a content's rules are built from (the rules,
// weapons and tile sets its manifest lists), by name and content. A
// recording carries it next to its match record: played on other rules it
// would lose its synchronisation at some frame, so the player tells it
// apart before it starts. The map needs none, as its uid is the digest of
// its files. A recording made before there was a digest plays as it is.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class ContentManifest;
class ReadOnlyFileSystem;
class TextEntry;

class RulesDigest {
public:
    // The key of the recording information's entry that holds the digest.
    static constexpr std::string_view InfoKey = "RulesDigest";

    // The digest of the manifest's rules files as the file system serves
    // them; a file that nothing serves counts by its name alone.
    static std::string Of(const ContentManifest& manifest, const ReadOnlyFileSystem& files);

    // The information text with the digest's entry after it; the text as it
    // is for an empty digest.
    static std::string AppendTo(std::string infoText, std::string_view digest);

    // The digest a recording's information holds; none when it holds none.
    static std::optional<std::string> RecordedIn(std::span<const TextEntry> info);

    // InvalidDataError naming the recording and the content when the
    // information holds a digest other than the current one.
    static void CheckRecorded(std::span<const TextEntry> info, std::string_view current, std::string_view recording,
                              std::string_view content);
};

} // namespace Veltor
