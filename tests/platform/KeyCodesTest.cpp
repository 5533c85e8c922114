/*
 * Checks the mapping from SDL's physical keys to Windows virtual-key codes, with 0 meaning that a
 * key has no code. Keys are looked up by SDL's name, so the expected values do not depend on
 * scancode numbers. One test compares a table of known pairs, another scans the scancodes for
 * codes used twice, and the last two check how held keys become a set of held codes.
 */
#include "platform/sdl/KeyCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/sdl/Events.h"
#include "platform/sdl/Window.h"

using platform::KeyCodeOfScancode;
using platform::ScancodeNamed;

namespace {

struct NamedKey {
  const char* Name;  // SDL's name of the physical key
  int Code;          // Windows virtual-key code
};

}  // namespace

TEST(KeyCodes, FollowTheWindowsVirtualKeyTable) {
  // Shift, Ctrl and Alt have separate codes for left and right, 160 to 165, while both Enter keys
  // give 13. Punctuation is named by the key's unshifted character.
  const NamedKey table[] = {
      {"A", 65},           {"M", 77},           {"Z", 90},           {"0", 48},
      {"1", 49},           {"9", 57},           {"Keypad 0", 96},    {"Keypad 1", 97},
      {"Keypad 9", 105},   {"Keypad *", 106},   {"Keypad +", 107},   {"Keypad ,", 108},
      {"Keypad -", 109},   {"Keypad .", 110},   {"Keypad /", 111},   {"Keypad Enter", 13},
      {"F1", 112},         {"F4", 115},         {"F12", 123},        {"F13", 124},
      {"F24", 135},        {"Left", 37},        {"Up", 38},          {"Right", 39},
      {"Down", 40},        {"Left Shift", 160}, {"Right Shift", 161}, {"Left Ctrl", 162},
      {"Right Ctrl", 163}, {"Left Alt", 164},   {"Right Alt", 165},  {"Left GUI", 91},
      {"Right GUI", 92},   {"Application", 93}, {"Backspace", 8},    {"Tab", 9},
      {"Return", 13},      {"Pause", 19},       {"CapsLock", 20},    {"Escape", 27},
      {"Space", 32},       {"PageUp", 33},      {"PageDown", 34},    {"End", 35},
      {"Home", 36},        {"PrintScreen", 44}, {"Insert", 45},      {"Delete", 46},
      {"Numlock", 144},    {"ScrollLock", 145}, {";", 186},          {"=", 187},
      {",", 188},          {"-", 189},          {".", 190},          {"/", 191},
      {"`", 192},          {"[", 219},          {"\\", 220},         {"]", 221},
      {"'", 222},          {"VolumeUp", 175},   {"VolumeDown", 174}, {"AudioPlay", 179},
      {"AudioNext", 176},  {"AudioPrev", 177},  {"AudioStop", 178},
  };
  for (const NamedKey& key : table) {
    const int scancode = ScancodeNamed(key.Name);
    // Scancode 0 means that SDL does not know the name. Stopping here keeps a misspelt name from
    // looking like a wrong code.
    ASSERT_NE(scancode, 0) << key.Name;
    EXPECT_EQ(KeyCodeOfScancode(scancode), key.Code) << key.Name;
  }
}

TEST(KeyCodes, KeysWithoutACodeAndOutOfRangeScancodesGiveZero) {
  for (const char* name : {"Again", "Keypad 00", "Power", "Keypad ="})
    EXPECT_EQ(KeyCodeOfScancode(ScancodeNamed(name)), 0) << name;
  EXPECT_EQ(KeyCodeOfScancode(0), 0);
  // The scancode has to be checked at both ends before it is used as a table index.
  EXPECT_EQ(KeyCodeOfScancode(-1), 0);
  EXPECT_EQ(KeyCodeOfScancode(100000), 0);
}

// A slip in the table usually gives two keys one code; only keys that Windows
// itself reports alike may share one.
TEST(KeyCodes, OnlyKnownTwinsShareACode) {
  std::map<int, std::vector<int>> scancodes_of;
  // 512 is the size of SDL's scancode range. Scancodes without a code are skipped, or they would
  // all be grouped under 0.
  for (int scancode = 0; scancode < 512; ++scancode)
    if (const int code = KeyCodeOfScancode(scancode)) scancodes_of[code].push_back(scancode);
  const std::set<int> twins = {13, 93, 173, 220};  // Enter, Menu, Mute, backslash
  for (const auto& [code, scancodes] : scancodes_of) {
    // The set of held keys is indexed by code, so each code has to stay below its size.
    EXPECT_LT(code, platform::KeyCodeCount);
    if (!twins.contains(code)) {
      EXPECT_EQ(scancodes.size(), 1u) << "code " << code;
    }
  }
}

TEST(KeyCodes, HeldScancodesBecomeHeldCodes) {
  std::vector<uint8_t> states(512, 0);
  // Four keys are down but three codes are expected: "Again" has none and must not be counted as
  // code 0.
  for (const char* name : {"Left Shift", "Right Alt", "Keypad Enter", "Again"}) states[ScancodeNamed(name)] = 1;
  const auto held = platform::KeyCodesHeld(states.data(), static_cast<int>(states.size()));
  EXPECT_EQ(held.count(), 3u);
  EXPECT_TRUE(held[160]);
  EXPECT_TRUE(held[165]);
  EXPECT_TRUE(held[13]);
}

TEST(KeyCodes, NoKeyIsHeldOnAHeadlessDisplay) {
  platform::UseVideoDriver("dummy");
  // Not used by name, but kept alive while the keyboard is read; the driver is chosen before it is
  // built.
  platform::EventSource events;
  EXPECT_TRUE(platform::HeldKeyCodes().none());
}
