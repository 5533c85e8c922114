#pragma once
// Key codes. Bindings and config.dat store Windows virtual-key codes, so the
// physical keys SDL reports (scancodes) are translated to them here, as a US
// keyboard layout would place them. Left and right modifier keys keep
// their own codes (Shift 160/161, Ctrl 162/163, Alt 164/165).

#include <bitset>
#include <cstdint>

namespace platform {

// The number of key codes; every code is below it.
inline constexpr int KeyCodeCount = 256;

// The virtual-key code of an SDL scancode; 0 for a key that has none.
int KeyCodeOfScancode(int scancode);

// The codes held down according to a scancode-indexed state array (non-zero
// entries are held).
std::bitset<KeyCodeCount> KeyCodesHeld(const uint8_t* scancode_states, int count);

// The codes held down now. Fetches pending input from the window system first,
// so a waiting loop sees keys go up; the events stay queued.
std::bitset<KeyCodeCount> HeldKeyCodes();

// SDL's scancode for one of its key names ("A", "Left Shift", "Keypad 5");
// 0 for an unknown name. Lets tests name keys without SDL's headers.
int ScancodeNamed(const char* name);

}  // namespace platform
