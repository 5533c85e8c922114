// The readable names of inputs and bindings that the control panel shows.

#include "core/TControllers.h"

namespace {

struct KeyName {
  int Code;
  const char16_t* Name;
};

// Codes outside the runs of digits, letters, keypad digits and F-keys.
constexpr KeyName kKeyNames[] = {
    {8, u"Backspace"},       {9, u"Tab"},
    {12, u"Clear"},          {13, u"Return"},
    {19, u"Pause"},          {20, u"Caps Lock"},
    {27, u"Escape"},         {32, u"Space"},
    {33, u"Page Up"},        {34, u"Page Down"},
    {35, u"End"},            {36, u"Home"},
    {37, u"Cursor (Left)"},  {38, u"Cursor (Up)"},
    {39, u"Cursor (Right)"}, {40, u"Cursor (Down)"},
    {41, u"Select"},         {42, u"Print Screen"},
    {43, u"Execute"},        {44, u"Screen"},
    {45, u"Insert"},         {46, u"Delete"},
    {47, u"Help"},           {91, u"Sys key (Left)"},
    {92, u"Sys key (Right)"}, {106, u"Numpad *"},
    {107, u"Numpad +"},      {109, u"Numpad -"},
    {110, u"Numpad ."},      {111, u"Numpad /"},
    {144, u"Num Lock"},      {145, u"Scroll Lock"},
    {160, u"Shift (Left)"},  {161, u"Shift (Right)"},
    {162, u"Control (Left)"}, {163, u"Control (Right)"},
    {164, u"Alt key (Left)"}, {165, u"Alt key (Right)"},
    {192, u"Tilde"},         {-1, u"Not Mapped"},
};

// Indexed by stick code minus 1, so the order up, down, left, right has to match codes 1 to 4.
// Each text ends in a space because the port number is appended directly.
constexpr const char16_t* kStickMoves[] = {u"Move Up with stick number ", u"Move Down with stick number ",
                                           u"Move Left with stick number ", u"Move Right with stick number "};

}  // namespace

// The contiguous runs are computed from the code, and only the rest is searched in kKeyNames: 65
// gives "A", 97 gives "Numpad 1" and 116 gives "F5". A code in neither place still gets a text, as
// 108 gives "Unknown (108)".
Text TControllers::Scancode(int code) {
  if (code >= 48 && code <= 57) return Text(1, static_cast<char16_t>(u'0' + code - 48));
  if (code >= 65 && code <= 90) return Text(1, static_cast<char16_t>(u'A' + code - 65));
  if (code >= 96 && code <= 105) return u"Numpad " + FromInt(code - 96);
  if (code >= 112 && code <= 123) return u"F" + FromInt(code - 111);
  for (const auto& key : kKeyNames) {
    if (key.Code == code) return key.Name;
  }
  return u"Unknown (" + FromInt(code) + u")";
}

// Answers with the first binding of the action that holds an input, so the order of Bindings
// decides when an action is bound more than once. A binding passed over for its code 0 lets a
// later one of the same action answer.
Text TControllers::GetScancode(const Text& action) {
  for (const auto& binding : Bindings) {
    if (binding->sAction != action) continue;
    const Text& type = binding->sType;
    const int code = binding->sScancode;
    // Joystick button 0 is a real button; elsewhere code 0 is no input.
    if (code == 0 && type != u"button") continue;
    if (type == u"keyboard") return Scancode(code) + u" on keyboard";
    if (type == u"mouse") return u"Button " + FromInt(code) + u" on Mouse";
    if (type == u"button") return u"Button " + FromInt(code) + u" on Joystick Port " + FromInt(binding->sPort);
    // The range test keeps code - 1 inside the four entries of kStickMoves; code 3 on port 1 gives
    // "Move Left with stick number 1". A stick code outside it falls through to the next line.
    if (StartsWith(type, u"stick") && code >= 1 && code <= 4) return kStickMoves[code - 1] + FromInt(binding->sPort);
    return u"have not been remapped correctly";
  }
  // Reached when no binding has the action or those that do hold no input; a binding with an input
  // of unknown type ends in the text above instead.
  return u"have not been remapped";
}
