/*
 * Compares the table from SDL keycodes to message keys with a list written out by hand, then
 * checks the names shown to the player. A lookup goes from keycode to message key through
 * KeyMessage, and from there to a localized text; a key without an entry skips the second step and
 * shows a plain text form instead. The first test pins the table's order and keys, the second the
 * keys left out of it, and the third loads the sample English messages into the shared
 * Localization object. That object outlives the test, so the fallback cases use keys whose result
 * does not depend on loaded translations.
 */
#include "Veltor.Game/Application/KeyBindings/KeycodeNameTable.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/Application/KeyBindings/KeyNameTable.h"

#include "Veltor.Game/DataTree/Localization.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor {
namespace KeycodeNameTableTests {

// SDL's keycode list from Unknown to App2, in its declaration order.
constexpr int32_t SdlKeysInOrder[] = {
    SDLK_UNKNOWN,
    SDLK_RETURN,
    SDLK_ESCAPE,
    SDLK_BACKSPACE,
    SDLK_TAB,
    SDLK_SPACE,
    SDLK_EXCLAIM,
    SDLK_QUOTEDBL,
    SDLK_HASH,
    SDLK_PERCENT,
    SDLK_DOLLAR,
    SDLK_AMPERSAND,
    SDLK_QUOTE,
    SDLK_LEFTPAREN,
    SDLK_RIGHTPAREN,
    SDLK_ASTERISK,
    SDLK_PLUS,
    SDLK_COMMA,
    SDLK_MINUS,
    SDLK_PERIOD,
    SDLK_SLASH,
    SDLK_0,
    SDLK_1,
    SDLK_2,
    SDLK_3,
    SDLK_4,
    SDLK_5,
    SDLK_6,
    SDLK_7,
    SDLK_8,
    SDLK_9,
    SDLK_COLON,
    SDLK_SEMICOLON,
    SDLK_LESS,
    SDLK_EQUALS,
    SDLK_GREATER,
    SDLK_QUESTION,
    SDLK_AT,
    SDLK_LEFTBRACKET,
    SDLK_BACKSLASH,
    SDLK_RIGHTBRACKET,
    SDLK_CARET,
    SDLK_UNDERSCORE,
    SDLK_BACKQUOTE,
    SDLK_a,
    SDLK_b,
    SDLK_c,
    SDLK_d,
    SDLK_e,
    SDLK_f,
    SDLK_g,
    SDLK_h,
    SDLK_i,
    SDLK_j,
    SDLK_k,
    SDLK_l,
    SDLK_m,
    SDLK_n,
    SDLK_o,
    SDLK_p,
    SDLK_q,
    SDLK_r,
    SDLK_s,
    SDLK_t,
    SDLK_u,
    SDLK_v,
    SDLK_w,
    SDLK_x,
    SDLK_y,
    SDLK_z,
    SDLK_CAPSLOCK,
    SDLK_F1,
    SDLK_F2,
    SDLK_F3,
    SDLK_F4,
    SDLK_F5,
    SDLK_F6,
    SDLK_F7,
    SDLK_F8,
    SDLK_F9,
    SDLK_F10,
    SDLK_F11,
    SDLK_F12,
    SDLK_PRINTSCREEN,
    SDLK_SCROLLLOCK,
    SDLK_PAUSE,
    SDLK_INSERT,
    SDLK_HOME,
    SDLK_PAGEUP,
    SDLK_DELETE,
    SDLK_END,
    SDLK_PAGEDOWN,
    SDLK_RIGHT,
    SDLK_LEFT,
    SDLK_DOWN,
    SDLK_UP,
    SDLK_NUMLOCKCLEAR,
    SDLK_KP_DIVIDE,
    SDLK_KP_MULTIPLY,
    SDLK_KP_MINUS,
    SDLK_KP_PLUS,
    SDLK_KP_ENTER,
    SDLK_KP_1,
    SDLK_KP_2,
    SDLK_KP_3,
    SDLK_KP_4,
    SDLK_KP_5,
    SDLK_KP_6,
    SDLK_KP_7,
    SDLK_KP_8,
    SDLK_KP_9,
    SDLK_KP_0,
    SDLK_KP_PERIOD,
    SDLK_APPLICATION,
    SDLK_POWER,
    SDLK_KP_EQUALS,
    SDLK_F13,
    SDLK_F14,
    SDLK_F15,
    SDLK_F16,
    SDLK_F17,
    SDLK_F18,
    SDLK_F19,
    SDLK_F20,
    SDLK_F21,
    SDLK_F22,
    SDLK_F23,
    SDLK_F24,
    SDLK_EXECUTE,
    SDLK_HELP,
    SDLK_MENU,
    SDLK_SELECT,
    SDLK_STOP,
    SDLK_AGAIN,
    SDLK_UNDO,
    SDLK_CUT,
    SDLK_COPY,
    SDLK_PASTE,
    SDLK_FIND,
    SDLK_MUTE,
    SDLK_VOLUMEUP,
    SDLK_VOLUMEDOWN,
    SDLK_KP_COMMA,
    SDLK_KP_EQUALSAS400,
    SDLK_ALTERASE,
    SDLK_SYSREQ,
    SDLK_CANCEL,
    SDLK_CLEAR,
    SDLK_PRIOR,
    SDLK_RETURN2,
    SDLK_SEPARATOR,
    SDLK_OUT,
    SDLK_OPER,
    SDLK_CLEARAGAIN,
    SDLK_CRSEL,
    SDLK_EXSEL,
    SDLK_KP_00,
    SDLK_KP_000,
    SDLK_THOUSANDSSEPARATOR,
    SDLK_DECIMALSEPARATOR,
    SDLK_CURRENCYUNIT,
    SDLK_CURRENCYSUBUNIT,
    SDLK_KP_LEFTPAREN,
    SDLK_KP_RIGHTPAREN,
    SDLK_KP_LEFTBRACE,
    SDLK_KP_RIGHTBRACE,
    SDLK_KP_TAB,
    SDLK_KP_BACKSPACE,
    SDLK_KP_A,
    SDLK_KP_B,
    SDLK_KP_C,
    SDLK_KP_D,
    SDLK_KP_E,
    SDLK_KP_F,
    SDLK_KP_XOR,
    SDLK_KP_POWER,
    SDLK_KP_PERCENT,
    SDLK_KP_LESS,
    SDLK_KP_GREATER,
    SDLK_KP_AMPERSAND,
    SDLK_KP_DBLAMPERSAND,
    SDLK_KP_VERTICALBAR,
    SDLK_KP_DBLVERTICALBAR,
    SDLK_KP_COLON,
    SDLK_KP_HASH,
    SDLK_KP_SPACE,
    SDLK_KP_AT,
    SDLK_KP_EXCLAM,
    SDLK_KP_MEMSTORE,
    SDLK_KP_MEMRECALL,
    SDLK_KP_MEMCLEAR,
    SDLK_KP_MEMADD,
    SDLK_KP_MEMSUBTRACT,
    SDLK_KP_MEMMULTIPLY,
    SDLK_KP_MEMDIVIDE,
    SDLK_KP_PLUSMINUS,
    SDLK_KP_CLEAR,
    SDLK_KP_CLEARENTRY,
    SDLK_KP_BINARY,
    SDLK_KP_OCTAL,
    SDLK_KP_DECIMAL,
    SDLK_KP_HEXADECIMAL,
    SDLK_LCTRL,
    SDLK_LSHIFT,
    SDLK_LALT,
    SDLK_LGUI,
    SDLK_RCTRL,
    SDLK_RSHIFT,
    SDLK_RALT,
    SDLK_RGUI,
    SDLK_MODE,
    SDLK_AUDIONEXT,
    SDLK_AUDIOPREV,
    SDLK_AUDIOSTOP,
    SDLK_AUDIOPLAY,
    SDLK_AUDIOMUTE,
    SDLK_MEDIASELECT,
    SDLK_WWW,
    SDLK_MAIL,
    SDLK_CALCULATOR,
    SDLK_COMPUTER,
    SDLK_AC_SEARCH,
    SDLK_AC_HOME,
    SDLK_AC_BACK,
    SDLK_AC_FORWARD,
    SDLK_AC_STOP,
    SDLK_AC_REFRESH,
    SDLK_AC_BOOKMARKS,
    SDLK_BRIGHTNESSDOWN,
    SDLK_BRIGHTNESSUP,
    SDLK_DISPLAYSWITCH,
    SDLK_KBDILLUMTOGGLE,
    SDLK_KBDILLUMDOWN,
    SDLK_KBDILLUMUP,
    SDLK_EJECT,
    SDLK_SLEEP,
    SDLK_APP1,
    SDLK_APP2,
};

TEST(KeycodeNameTableTest, OneEntryPerSdlKeycodeUpToApp2InSdlsOrder) {
    const auto& names = KeycodeNameTable::Names();
    // Both sizes must match before the loop starts. The loop walks the table but indexes
    // SdlKeysInOrder with the same counter, so a longer table would read past the end of the
    // array; ASSERT stops the test here where EXPECT would go on.
    ASSERT_EQ(names.Count(), KeycodeNameTable::EntryCount);
    ASSERT_EQ(std::size(SdlKeysInOrder), KeycodeNameTable::EntryCount);
    // The set drops repeats, so two keycodes that share a message key leave it smaller than the
    // table.
    std::set<std::string> messages;
    std::size_t i = 0;
    for (const auto& [key, message] : names) {
        EXPECT_EQ(key, SdlKeysInOrder[i]) << "entry " << i;
        // Searching backwards from position 0 can match at the very start or not at all, so a
        // result of 0 means "starts with the prefix" and a missing prefix gives npos.
        EXPECT_EQ(message.rfind(KeycodeNameTable::KeyPrefix, 0), 0u) << message;
        messages.insert(message);
        ++i;
    }
    EXPECT_EQ(messages.size(), KeycodeNameTable::EntryCount); // every message key distinct
    // KeyMessage returns a pointer to the message key, or null for a key without an entry. The
    // words of SDL's name are joined in lower case: KP_HEXADECIMAL becomes "kphexadecimal" after
    // the prefix.
    EXPECT_EQ(*KeycodeNameTable::KeyMessage(Keycode::Unknown), "keycode-unknown");
    EXPECT_EQ(*KeycodeNameTable::KeyMessage(static_cast<Keycode>(SDLK_KP_HEXADECIMAL)), "keycode-kphexadecimal");
    EXPECT_EQ(*KeycodeNameTable::KeyMessage(static_cast<Keycode>(SDLK_DELETE)), "keycode-delete");
}

TEST(KeycodeNameTableTest, KeysWithoutAnEntryFallBackToTheirTextForm) {
    // The key is held as a plain number because some cases are no valid keycode; it is cast to
    // Keycode at the call.
    struct Case {
        int32_t key;
        std::string text;
    };
    // The text form is a name where one is known and the decimal value otherwise. 0x4000004C is
    // SDL's scancode bit 0x40000000 (1073741824) plus scancode 76, which is Delete. SDL gives
    // Delete the character code 127 instead, so the sum 1073741900 belongs to no key. The two
    // audio keys come after App2 in SDL's list, which is where the table ends.
    const Case cases[] = {
        {0x4000004C, "1073741900"}, // no SDL2 keycode has this value
        {SDLK_AUDIOREWIND, "AudioRewind"},
        {SDLK_AUDIOFASTFORWARD, "AudioFastForward"},
        {'A', "65"}, // letters are entered by their lower-case code
        {'Z', "90"},
        {-1, "-1"},
    };
    for (const Case& c : cases) {
        // A null result is what sends DisplayName to the text form. KeyDisplayName is a second way
        // in and must give the same answer.
        EXPECT_EQ(KeycodeNameTable::KeyMessage(static_cast<Keycode>(c.key)), nullptr) << c.key;
        EXPECT_EQ(KeycodeNameTable::DisplayName(static_cast<Keycode>(c.key)), c.text);
        EXPECT_EQ(KeyDisplayName(static_cast<Keycode>(c.key)), c.text);
    }
    // The whole range 65 to 90 must miss, since SDL reports letter keys as 97 to 122 whether or
    // not Shift is down.
    for (int32_t upper = 'A'; upper <= 'Z'; ++upper)
        EXPECT_EQ(KeycodeNameTable::KeyMessage(static_cast<Keycode>(upper)), nullptr) << upper;
    // A lookup that inserts missing keys, as operator[] on a map does, would have grown the table
    // during the calls above.
    EXPECT_EQ(KeycodeNameTable::Names().Count(), KeycodeNameTable::EntryCount); // nothing was added
    // The earlier name is the same table.
    EXPECT_EQ(&KeyNameTable::Names(), &KeycodeNameTable::Names());
}

// The sample package's English names cover every entry of the table.
TEST(KeycodeNameTableTest, TheSampleTranslationsNameEveryKey) {
    // The package's real message file is read from the source tree, so a key added to the table
    // without an English line fails here. Binary mode keeps the bytes, line endings included, as
    // they are on disk.
    std::ifstream file(std::string(VELTOR_SOURCE_DIR) + "/content/sample/messages/keys.ftl", std::ios::binary);
    // Without the file each message below would be reported as missing, which would hide the real
    // cause.
    ASSERT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    const Testing::MemoryFileSystem files{{"keys.ftl", text.str()}};
    // The manifest entry has to match the name given to the file in the memory file system, or the
    // messages are not found.
    const std::vector<std::string> manifest = {"keys.ftl"};
    Localization::Shared().Initialize("en", manifest, files);
    for (const auto& [key, message] : KeycodeNameTable::Names()) {
        // Declared inside the loop so that a text left from the previous key cannot satisfy the
        // check for an empty one.
        std::string shown;
        EXPECT_TRUE(Localization::Shared().HasLocalizedText(message, shown)) << message;
        EXPECT_FALSE(shown.empty()) << message;
    }
    // One plain key, one keypad key whose name contains a brace, which is special syntax in Fluent
    // files, and one key outside the table that keeps its text form even with translations loaded.
    EXPECT_EQ(KeycodeNameTable::DisplayName(Keycode::PageUp), "Page Up");
    EXPECT_EQ(KeycodeNameTable::DisplayName(static_cast<Keycode>(SDLK_KP_LEFTBRACE)), "Keypad {");
    EXPECT_EQ(KeycodeNameTable::DisplayName(static_cast<Keycode>(SDLK_AUDIOREWIND)), "AudioRewind");
}

} // namespace KeycodeNameTableTests
} // namespace Veltor
