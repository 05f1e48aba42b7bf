#pragma once

// What the profile service knows of one identity key, as it answers under
// the key "Profile".

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class HttpClient;
class TextEntry;
class TypeInfo;

struct ProfileRecord {
    // The key every profile answer starts with.
    static constexpr std::string_view AnswerKey = "Profile";

    int32_t ProfileId = 0;
    std::string ProfileName;
    // Base64 of the key's public PEM text.
    std::string PublicKey;
    bool KeyWithdrawn = false;

    static const TypeInfo& StaticType();
};

// The first entry of the profile service's answer at the address (the body
// read as data-tree text, at most maxAnswerBytes). InvalidDataError for an
// answer without entries; the client's and the parser's errors pass through.
TextEntry FetchProfileAnswer(HttpClient& client, const std::string& address, int64_t maxAnswerBytes);

} // namespace Veltor
