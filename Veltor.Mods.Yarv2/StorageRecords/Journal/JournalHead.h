#pragma once

// The head of a journal file: the file's name with the sequence number it
// carries, the writer's 'c' identifier and two digests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class JournalHead {
public:
    // In this order: the version (exactly 1), the sequence (not negative),
    // the journal name (numbered with the sequence), the identifier and the
    // two digests.
    static std::shared_ptr<const JournalHead> Create(int32_t version, std::string_view journalName, int64_t sequence,
                                                     std::string_view idC, std::string_view firstDigest,
                                                     std::string_view secondDigest);

    int32_t Version() const noexcept { return version_; }
    const std::string& JournalName() const noexcept { return journalName_; }
    int64_t Sequence() const noexcept { return sequence_; }
    const std::string& IdC() const noexcept { return idC_; }
    const std::string& FirstDigest() const noexcept { return firstDigest_; }
    const std::string& SecondDigest() const noexcept { return secondDigest_; }

    bool operator==(const JournalHead&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    JournalHead() = default;

    int32_t version_ = 1;
    std::string journalName_;
    int64_t sequence_ = 0;
    std::string idC_;
    std::string firstDigest_;
    std::string secondDigest_;
};

} // namespace Veltor::Yarv2
