/*
 * Checks key chords, each a key with a set of modifiers, from their numeric codes through parsing
 * and printing to field loading, translated display and matching against keyboard input. Two
 * comparisons run through the tests: the equality operator demands a real key, while SameAs
 * compares plain fields and is what ExpectSameChord uses. The display tests depend on shared
 * state, the localization and the platform override, which their fixture sets up and the tests
 * change.
 */
#include "Veltor.Game/Input/KeyChord.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"

#include "Veltor.Game/Application/KeyBindings/KeyNameTable.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace KeyChordTests {

// Allows bit sets that no modifier name covers, such as 17, which is Shift (1) plus the unnamed
// bit 16.
constexpr ModifierKeys Mods(int32_t bits) { return static_cast<ModifierKeys>(bits); }

// By fields, since == needs a key and is not reflexive.
void ExpectSameChord(KeyChord actual, KeyChord expected, std::string_view context) {
    EXPECT_TRUE(actual.SameAs(expected)) << context << ": " << actual.ToString() << " is not " << expected.ToString();
}

TEST(KeycodeTest, CodesAreTheWindowLayersKeycodes) {
    EXPECT_EQ(static_cast<int32_t>(Keycode::A), 'a');
    EXPECT_EQ(static_cast<int32_t>(Keycode::Number1), '1');
    EXPECT_EQ(static_cast<int32_t>(Keycode::Return), '\r');
    EXPECT_EQ(static_cast<int32_t>(Keycode::Delete), 127);
    // Keys that produce no character use their scancode with bit 30 set: CapsLock is scancode
    // 0x39, which gives 0x40000039.
    EXPECT_EQ(static_cast<int32_t>(Keycode::CapsLock), 0x40000039);
    EXPECT_EQ(static_cast<int32_t>(Keycode::F1), 0x4000003A);
    EXPECT_EQ(static_cast<int32_t>(Keycode::KpEnter), 0x40000058);
    EXPECT_EQ(static_cast<int32_t>(Keycode::LCtrl), 0x400000E0);
    EXPECT_EQ(static_cast<int32_t>(Keycode::AudioFastForward), 0x4000011E);
    EXPECT_EQ(KeycodeText(Keycode::PageUp), "PageUp");
    // Key codes are not flags: 104 is 'h' and a code without a name is
    // its number, never a list of names that make it up.
    EXPECT_EQ(KeycodeText(static_cast<Keycode>(104)), "H");
    // 1073741924 is 0x40000000 (1073741824) plus scancode 100.
    EXPECT_EQ(KeycodeText(static_cast<Keycode>(ScancodeKey(100))), "1073741924");
}

TEST(KeyNameTableTest, NamedKeysHaveMessageKeys) {
    // The assertion stops the test on null before the next line dereferences the result.
    ASSERT_NE(KeyNameTable::KeyMessage(Keycode::PageUp), nullptr);
    EXPECT_EQ(*KeyNameTable::KeyMessage(Keycode::PageUp), "keycode-pageup");
    EXPECT_EQ(*KeyNameTable::KeyMessage(Keycode::A), "keycode-a");
    EXPECT_EQ(KeyNameTable::KeyMessage(static_cast<Keycode>(5)), nullptr);
    EXPECT_EQ(*KeyNameTable::ModifierMessage(ModifierKeys::None), "keycode-modifier-none");
    EXPECT_EQ(*KeyNameTable::ModifierMessage(ModifierKeys::Meta), "keycode-modifier-meta");
    // A message belongs to a single modifier, so a combination has none and gives null.
    EXPECT_EQ(KeyNameTable::ModifierMessage(ModifierKeys::Shift | ModifierKeys::Ctrl), nullptr);
}

TEST(KeyChordTest, EqualityNeedsAKey) {
    const KeyChord invalid = KeyChord::Invalid;
    EXPECT_FALSE(invalid == KeyChord::Invalid);
    EXPECT_TRUE(invalid != KeyChord::Invalid);
    EXPECT_FALSE(invalid.IsValid());
    // Modifiers alone do not make a chord valid. This one is unequal even to itself, yet SameAs
    // still tells it from Invalid because the Shift differs.
    const KeyChord noKey(Keycode::Unknown, ModifierKeys::Shift);
    EXPECT_FALSE(noKey == noKey);
    EXPECT_TRUE(noKey.SameAs(noKey));
    EXPECT_FALSE(noKey.SameAs(KeyChord::Invalid));

    const KeyChord a(Keycode::A, ModifierKeys::Shift);
    const KeyChord b(Keycode::A, ModifierKeys::Shift);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The hash is the key code XOR the modifier bits: 97 ^ 1 = 96.
    EXPECT_EQ(a.GetHashCode(), 'a' ^ 1);
    EXPECT_TRUE(a != KeyChord(Keycode::A, ModifierKeys::Ctrl));
    EXPECT_TRUE(a != KeyChord(Keycode::B, ModifierKeys::Shift));
    EXPECT_EQ(sizeof(KeyChord), 8u);
}

TEST(KeyChordTest, TryParse) {
    // An empty chord means that the text must be refused.
    struct Case {
        std::string_view text;
        std::optional<KeyChord> chord;
    };
    // The form is a key, one space and a comma-separated modifier list that may be missing. Case
    // is ignored, and a number stands for its raw value, so "97" is A. Stray spaces at either end
    // and unknown names make the whole text fail.
    const Case cases[] = {
        {"A", KeyChord(Keycode::A)},
        {"a shift", KeyChord(Keycode::A, ModifierKeys::Shift)},
        {"F1 Shift, Ctrl", KeyChord(Keycode::F1, ModifierKeys::Shift | ModifierKeys::Ctrl)},
        {"PAGEUP meta,alt", KeyChord(Keycode::PageUp, ModifierKeys::Meta | ModifierKeys::Alt)},
        {"A None", KeyChord(Keycode::A)},
        {"97", KeyChord(Keycode::A)},
        {"12345 Meta", KeyChord(static_cast<Keycode>(12345), ModifierKeys::Meta)},
        {"A 17", KeyChord(Keycode::A, Mods(17))},
        {"", std::nullopt},
        {"Bogus", std::nullopt},
        {"Bogus Shift", std::nullopt},
        {"A Bogus", std::nullopt},
        {"A Shift, Bogus", std::nullopt},
        {"A ", std::nullopt},
        {" A", std::nullopt},
        {"A,B", std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts from a chord that no case expects. A failed parse must overwrite it with Invalid,
        // so leaving the output untouched would show up here.
        KeyChord chord(Keycode::Z, ModifierKeys::Alt);
        const bool parsed = KeyChord::TryParse(c.text, chord);
        EXPECT_EQ(parsed, c.chord.has_value()) << c.text;
        ExpectSameChord(chord, c.chord.value_or(KeyChord::Invalid), c.text);
    }
}

TEST(KeyChordTest, TheTextFormReadsBack) {
    // Besides named keys, the list holds values without a name, a chord with no key and negative
    // numbers, because ToString must not print anything that TryParse refuses.
    const KeyChord chords[] = {
        KeyChord(Keycode::A),
        KeyChord(Keycode::F1, ModifierKeys::Shift | ModifierKeys::Ctrl),
        KeyChord(static_cast<Keycode>(12345), ModifierKeys::Meta),
        KeyChord(Keycode::Number0, Mods(17)),
        KeyChord(Keycode::Unknown, ModifierKeys::Alt),
        KeyChord(static_cast<Keycode>(-4), Mods(-1)),
    };
    for (KeyChord chord : chords) {
        KeyChord back;
        ASSERT_TRUE(KeyChord::TryParse(chord.ToString(), back)) << chord.ToString();
        // The equality operator would fail for the chord with the Unknown key even when it reads
        // back correctly.
        ExpectSameChord(back, chord, chord.ToString());
    }
    EXPECT_EQ(KeyChord(Keycode::A).ToString(), "A None");
    EXPECT_EQ(KeyChord(Keycode::F1, ModifierKeys::Shift | ModifierKeys::Ctrl).ToString(), "F1 Shift, Ctrl");
    // One unnamed bit turns the whole set into a number: 17 is not printed as Shift plus 16.
    EXPECT_EQ(KeyChord(Keycode::Number0, Mods(17)).ToString(), "Number0 17");
}

TEST(KeyChordTest, FieldLoadingReadsTheTextForm) {
    // Field loading tolerates the outer spaces that TryParse itself refuses.
    ExpectSameChord(TypedObjectLoader::ParseFieldValueAs<KeyChord>("Key", " B Alt "),
                    KeyChord(Keycode::B, ModifierKeys::Alt), "B Alt");
    EXPECT_THROW(TypedObjectLoader::ParseFieldValueAs<KeyChord>("Key", "B Sideways"), ContentError);
    // A missing value is an error like a malformed one and does not become an unbound chord.
    EXPECT_THROW(TypedObjectLoader::ParseFieldValueAs<KeyChord>("Key", std::nullopt), ContentError);
}

// Loads a small English catalogue from memory, so the expected texts do not depend on the game's
// own translations.
class KeyChordDisplayTest : public ::testing::Test {
protected:
    KeyChordDisplayTest() {
        const std::vector<std::string> manifest = {"keys.ftl"};
        Localization::Shared().Initialize("en", manifest, files_);
    }
    // The platform override outlives a single test, so it is cleared here to keep later tests on
    // the real platform.
    ~KeyChordDisplayTest() override { PlatformPaths::ResetForTesting(); }

    // There is deliberately no entry for keycode-b, which a test below needs as its untranslated
    // key. The constructor can use this member although it is declared later, since members are
    // initialized before the constructor body runs.
    Testing::MemoryFileSystem files_{{"keys.ftl", "keycode-a = A-key\n"
                                                  "keycode-modifier-shift = Shift\n"
                                                  "keycode-modifier-ctrl = Control\n"
                                                  "keycode-modifier-meta = Super\n"
                                                  "keycode-modifier-cmd = Command\n"
                                                  "keycode-modifier-none = nothing\n"}};
};

TEST_F(KeyChordDisplayTest, TheHighestModifierComesFirstAndTheKeyLast) {
    PlatformPaths::SetPlatformOverride(PlatformKind::Unix);
    const KeyChord chord(Keycode::A, ModifierKeys::Shift | ModifierKeys::Meta);
    // The order comes from the modifiers and not from how the chord was written: Shift | Meta
    // shows Super before Shift.
    EXPECT_EQ(KeyChordDisplayText(chord), "Super + Shift + A-key");
    EXPECT_EQ(KeyChordDisplayText(KeyChord(Keycode::A, ModifierKeys::Shift | ModifierKeys::Ctrl)),
              "Control + Shift + A-key");
    // An empty modifier set adds no part, so the "nothing" text does not appear.
    EXPECT_EQ(KeyChordDisplayText(KeyChord(Keycode::A)), "A-key");

    // The Command key's own name on MacOS.
    PlatformPaths::SetPlatformOverride(PlatformKind::MacOS);
    // The same chord now takes its Meta name from keycode-modifier-cmd, while Ctrl below keeps its
    // usual text.
    EXPECT_EQ(KeyChordDisplayText(chord), "Command + Shift + A-key");
    EXPECT_EQ(ModifierDisplayName(ModifierKeys::Ctrl), "Control");
}

TEST_F(KeyChordDisplayTest, NamesWithoutTranslationOrMessageKey) {
    // A named key without a translation shows its message key, as every
    // untranslated message does; a code without a name shows its number.
    EXPECT_EQ(KeyDisplayName(Keycode::B), "keycode-b");
    EXPECT_EQ(KeyDisplayName(static_cast<Keycode>(5)), "5");
    EXPECT_EQ(ModifierDisplayName(ModifierKeys::None), "nothing");
    EXPECT_EQ(ModifierDisplayName(Mods(16)), "16");
    // A combination has no message key, so it falls back to the untranslated names, lowest
    // modifier first.
    EXPECT_EQ(ModifierDisplayName(ModifierKeys::Shift | ModifierKeys::Alt), "Shift, Alt");
}

TEST(KeyChordRefTest, ReadsAgainAtEveryAccessAndComparesPlainFields) {
    KeyChord current(Keycode::A, ModifierKeys::Ctrl);
    // The reference holds a function and not a chord. Assigning to current therefore changes what
    // it matches, without building a new reference.
    KeyChordRef ref([&] { return current; });
    KeyboardInput input{KeyInputKind::Down, Keycode::A, ModifierKeys::Ctrl};
    EXPECT_TRUE(ref.IsActivatedBy(input));
    current = KeyChord(Keycode::B, ModifierKeys::Ctrl);
    EXPECT_FALSE(ref.IsActivatedBy(input));
    EXPECT_EQ(ref.GetValue().Key(), Keycode::B);

    // Unlike chord equality, no key is needed.
    KeyChordRef unbound;
    EXPECT_TRUE(unbound.IsActivatedBy(KeyboardInput{KeyInputKind::Down, Keycode::Unknown}));
    // A null function is accepted and gives the invalid chord.
    EXPECT_FALSE(KeyChordRef(nullptr).GetValue().IsValid());
}

} // namespace KeyChordTests
} // namespace Veltor
