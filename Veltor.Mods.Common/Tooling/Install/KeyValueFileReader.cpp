/*
 * Streams a catalogue file line by line through one compiled PCRE2 expression and hands each key
 * and value to a callback. ForEachPair does the reading; the two public readers differ only in how
 * they collect, ReadTable into a map and ReadPairs into a vector. Each call builds its own
 * expression object, whose match data is overwritten by the next match, so Match copies the groups
 * into strings.
 */
#include "Veltor.Mods.Common/Tooling/Install/KeyValueFileReader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"

// Must be defined before pcre2.h is included: it makes the unsuffixed pcre2 names mean the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace Veltor::Common {

namespace {

// The compiled line expression with its match context and match data,
// freed together.
class CatalogueLineExpression {
public:
    CatalogueLineExpression() {
        int error = 0;
        PCRE2_SIZE at = 0;
        const std::string_view pattern = KeyValueFileReader::LinePattern;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error, &at, nullptr);
        if (code_ == nullptr) throw InvalidOperationError("The catalogue line expression does not compile.");
        context_ = pcre2_match_context_create(nullptr);
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
        if (context_ == nullptr || data_ == nullptr) {
            // The destructor does not run for a constructor that throws, so whatever was allocated
            // is released here; the pcre2 free functions accept null.
            Free();
            throw std::bad_alloc();
        }
        // The limits bound the backtracking one line can cause. Reaching one makes pcre2_match
        // return a negative code, which Match treats like no match.
        pcre2_set_match_limit(context_, KeyValueFileReader::MatchLimit);
        pcre2_set_depth_limit(context_, KeyValueFileReader::DepthLimit);
        // Resolved once so that Match can index the offsets by number; in LinePattern the key is
        // group 1 and the value group 2.
        keyGroup_ = pcre2_substring_number_from_name(code_, reinterpret_cast<PCRE2_SPTR>("key"));
        valueGroup_ = pcre2_substring_number_from_name(code_, reinterpret_cast<PCRE2_SPTR>("value"));
    }
    ~CatalogueLineExpression() { Free(); }
    CatalogueLineExpression(const CatalogueLineExpression&) = delete;
    CatalogueLineExpression& operator=(const CatalogueLineExpression&) = delete;

    // The key and value of the line's first match; false for no match or a
    // reached limit.
    bool Match(std::string_view line, std::string& key, std::string& value) const {
        const int result =
            pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), 0, 0, data_, context_);
        if (result < 0) return false;
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data_);
        key = Group(offsets, line, keyGroup_);
        value = Group(offsets, line, valueGroup_);
        return true;
    }

private:
    // Offsets come as a start and end pair per group, so group 2 sits at indices 4 and 5. In the
    // line "path" "/a" with its quotes, the key spans 1 to 5 and the value 8 to 10.
    static std::string Group(const PCRE2_SIZE* offsets, std::string_view line, int group) {
        const PCRE2_SIZE start = offsets[2 * group];
        const PCRE2_SIZE end = offsets[2 * group + 1];
        if (start == PCRE2_UNSET || end < start) return {};
        return std::string(line.substr(start, end - start));
    }

    void Free() noexcept {
        pcre2_match_data_free(data_);
        pcre2_match_context_free(context_);
        pcre2_code_free(code_);
        data_ = nullptr;
        context_ = nullptr;
        code_ = nullptr;
    }

    pcre2_code* code_ = nullptr;
    pcre2_match_context* context_ = nullptr;
    pcre2_match_data* data_ = nullptr;
    int keyGroup_ = 0;
    int valueGroup_ = 0;
};

} // namespace

void KeyValueFileReader::ForEachPair(const std::filesystem::path& path,
                                     const std::function<void(std::string key, std::string value)>& found) {
    const CatalogueLineExpression expression;
    FileStream file(path, FileOpenMode::Read);
    StreamLines lines(file);
    std::string key;
    std::string value;
    for (const LineView& line : lines) {
        const std::string_view text = line.Text();
        // Counted in bytes: a line of 4096 is still matched, one of 4097 is not.
        if (text.size() > MaxLineLength) continue;
        // Moving the strings out is fine because Match assigns both again before it next returns
        // true.
        if (expression.Match(text, key, value)) found(std::move(key), std::move(value));
    }
}

KeyValueFileReader::Table KeyValueFileReader::ReadTable(const std::filesystem::path& path) {
    Table table;
    ForEachPair(path,
                [&](std::string key, std::string value) { table.insert_or_assign(std::move(key), std::move(value)); });
    return table;
}

std::vector<ListingEntry> KeyValueFileReader::ReadPairs(const std::filesystem::path& path) {
    std::vector<ListingEntry> pairs;
    ForEachPair(path, [&](std::string key, std::string value) { pairs.push_back({std::move(key), std::move(value)}); });
    return pairs;
}

} // namespace Veltor::Common
