/*
 * Translates SDL's physical key positions into the key codes that the rest of the program works
 * with. A table indexed by scancode is filled once during static initialisation and then only
 * read. Single lookups go through a bounds check, and the held-key functions pass each scancode of
 * a state array through that same lookup to collect a bit set. Code that runs in another file's
 * static initialisation may find the table still zero, which reads as "no code".
 */
#include "platform/sdl/KeyCodes.h"

#include <SDL.h>

#include <array>

namespace platform {

namespace {

// Code is a byte, so a table value can't reach KeyCodeCount and is always a valid bit index.
struct Pair {
  SDL_Scancode Scancode;
  uint8_t Code;
};

// Keys whose codes do not follow from a run (letters, digits, F-keys and the
// keypad digits are filled in below).
constexpr Pair kSingles[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},  // Windows reports both Enter keys alike
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_MENU, 93},
    {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_COMMA, 108},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_AC_BACK, 166},
    {SDL_SCANCODE_AC_FORWARD, 167},
    {SDL_SCANCODE_AC_REFRESH, 168},
    {SDL_SCANCODE_AC_STOP, 169},
    {SDL_SCANCODE_AC_SEARCH, 170},
    {SDL_SCANCODE_AC_BOOKMARKS, 171},
    {SDL_SCANCODE_AC_HOME, 172},
    {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_AUDIOMUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},
    {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179},
    {SDL_SCANCODE_MAIL, 180},
    {SDL_SCANCODE_MEDIASELECT, 181},
    {SDL_SCANCODE_COMPUTER, 182},
    {SDL_SCANCODE_CALCULATOR, 183},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},  // the ISO key beside Enter sits where US has "\"
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// A run of scancodes with consecutive codes.
void FillRun(std::array<uint8_t, SDL_NUM_SCANCODES>& table, int first_scancode, int last_scancode,
             int first_code) {
  // Both ends are included: the run from F1 with first code 112 gives F12 112 + 11 = 123.
  for (int scancode = first_scancode; scancode <= last_scancode; ++scancode)
    table[scancode] = static_cast<uint8_t>(first_code + scancode - first_scancode);
}

std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
  // The braces zero the table, so scancodes not filled in below report 0.
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  FillRun(table, SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A');
  // SDL orders the digit row 1 to 9 then 0, as the keys lie.
  FillRun(table, SDL_SCANCODE_1, SDL_SCANCODE_9, '1');
  // Carrying the run on to this key would give '1' + 9 = 58 instead of 48.
  table[SDL_SCANCODE_0] = '0';
  FillRun(table, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 97);
  // Set apart for the same reason: 97 + 9 would be 106, the code of keypad multiply.
  table[SDL_SCANCODE_KP_0] = 96;
  FillRun(table, SDL_SCANCODE_F1, SDL_SCANCODE_F12, 112);
  // A second run, because SDL's scancodes for F12 and F13 are not adjacent although the codes 123
  // and 124 are.
  FillRun(table, SDL_SCANCODE_F13, SDL_SCANCODE_F24, 124);
  // Written last, so an entry here would replace a code set by a run.
  for (const Pair& pair : kSingles) table[pair.Scancode] = pair.Code;
  return table;
}

const std::array<uint8_t, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

int KeyCodeOfScancode(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kTable[scancode];
}

std::bitset<KeyCodeCount> KeyCodesHeld(const uint8_t* scancode_states, int count) {
  std::bitset<KeyCodeCount> held;
  for (int scancode = 0; scancode < count; ++scancode) {
    const int code = KeyCodeOfScancode(scancode);
    // Scancodes can share a code: with both Enter keys down, bit 13 stays set until both are
    // released. Skipping 0 keeps keys without a code from setting bit 0.
    if (scancode_states[scancode] && code != 0) held.set(code);
  }
  return held;
}

std::bitset<KeyCodeCount> HeldKeyCodes() {
  SDL_PumpEvents();
  int count = 0;
  // The array belongs to SDL and must not be freed.
  const uint8_t* states = SDL_GetKeyboardState(&count);
  return KeyCodesHeld(states, count);
}

int ScancodeNamed(const char* name) { return SDL_GetScancodeFromName(name); }

}  // namespace platform
