#pragma once

// What the profile service knows of one identity key, as it answers under
// the key "Profile": the name, a second line (a rank or title) and the
// profile's entries, each one child of "Entries" in order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class HttpClient;
class TextEntry;
class TextNode;
class TypeInfo;
struct ProfileEntry;

struct ProfileRecord {
    // The key every profile answer starts with.
    static constexpr std::string_view AnswerKey = "Profile";

    int32_t ProfileId = 0;
    std::string ProfileName;
    // Base64 of the key's public PEM text.
    std::string PublicKey;
    bool KeyWithdrawn = false;
    std::string ProfileRank;
    // Shared, so that a control showing one outlives a replaced record.
    std::vector<std::shared_ptr<const ProfileEntry>> Entries;

    static const TypeInfo& StaticType();
    // The entries below the profile node's "Entries" child; none without one.
    static std::vector<std::shared_ptr<const ProfileEntry>> LoadEntries(const TextNode& profileNode);
};

// The first entry of the profile service's answer at the address (the body
// read as data-tree text, at most maxAnswerBytes). InvalidDataError for an
// answer without entries; the client's and the parser's errors pass through.
TextEntry FetchProfileAnswer(HttpClient& client, const std::string& address, int64_t maxAnswerBytes);

} // namespace Veltor
