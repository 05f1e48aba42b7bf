#pragma once

// The labels under which the impact recorder traces its entries, written and
// read from this one place so that the two sides cannot drift apart. Each
// label is a fixed prefix followed by fields separated by '|', the entry's id
// first:
//   recorded  "impact effect|<id>|<image>|<sequence>"   (ImpactEffect category)
//   attached  "impact effect created|<id>|<image>|<sequence>"   (ImpactEffect)
//   sound     "impact sound|<id>|<sound>|playing or silent|flagged or unflagged"   (Sound)
// A field holding '|' makes its label unreadable; readers skip such labels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ImpactTraceLabels {
public:
    enum class Form : int32_t {
        Recorded = 0, // an explosion sprite entry was made
        Attached = 1, // the effect made for it was tied to the entry
        Sound = 2,    // an impact sound entry was made
    };

    // What a readable label holds. Recorded and attached labels fill First
    // (the image) and Second (the sequence); sound labels fill First (the
    // sound) and the two flags.
    struct Parsed {
        Form LabelForm = Form::Recorded;
        int64_t Id = 0;
        std::string First;
        std::string Second;
        bool Playing = false;
        bool Flagged = false;
    };

    static constexpr std::string_view RecordedPrefix = "impact effect|";
    static constexpr std::string_view AttachedPrefix = "impact effect created|";
    static constexpr std::string_view SoundPrefix = "impact sound|";
    static constexpr std::string_view PlayingText = "playing";
    static constexpr std::string_view SilentText = "silent";
    static constexpr std::string_view FlaggedText = "flagged";
    static constexpr std::string_view UnflaggedText = "unflagged";
    static constexpr char Separator = '|';

    static std::string Recorded(int64_t id, std::string_view image, std::string_view sequence);
    static std::string Attached(int64_t id, std::string_view image, std::string_view sequence);
    static std::string Sound(int64_t id, std::string_view sound, bool playing, bool flagged);

    // The label's content; nullopt for a label that starts with none of the
    // prefixes, has the wrong number of fields for its prefix, or whose id is
    // not a plain run of decimal digits that fits in 63 bits. A flag field is
    // set only when it is exactly the playing or flagged text.
    static std::optional<Parsed> Parse(std::string_view label);
};

} // namespace Veltor::Common
