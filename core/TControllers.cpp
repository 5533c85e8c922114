/*
 * Maps device inputs to actions and queues presses for the screens to poll. Add looks up the
 * binding, queues an event and arms the repeat timer; Keystate searches the queue by action, and
 * Remove takes an event out by its device input. Bindings hold the device type in lower case and
 * the lookups lower theirs to match. All pending events share one repeat timer and stage, so a new
 * press restarts the repeat of keys already held.
 */
#include "core/TControllers.h"

#include <algorithm>
#include <cstdint>

#include "core/TCalendar.h"
#include "core/TLanguage.h"

namespace {

struct DefaultBinding {
  const char16_t* Action;
  int Code;  // keyboard, port 0; 0 = listed without a key
};

// Bound row by row: "Loop" takes L from "Queue" and "Pause/Play" takes P from
// "Pause", so those two start unbound.
constexpr DefaultBinding kDefaults[] = {
    {u"MoveUp (1)", 38},        {u"MoveDown (1)", 40},      {u"MoveLeft (1)", 37},      {u"MoveRight (1)", 39},
    {u"PageUp", 33},            {u"PageDown", 34},          {u"LetterUp", 90},          {u"LetterDown", 88},
    {u"OK", 13},                {u"Parent", 0},             {u"SimpleMode", 0},         {u"ActionButton1 (1)", 162},
    {u"ActionButton2 (1)", 164}, {u"ActionButton3 (1)", 160}, {u"ActionButton4 (1)", 32}, {u"VolumeDown", 109},
    {u"VolumeUp", 107},         {u"VolumeMute", 77},        {u"VolumeSpin", 0},         {u"Blank", 66},
    {u"InsertCoin1", 53},       {u"InsertCoin2", 54},       {u"Config", 9},             {u"Rotate", 82},
    {u"FullScreen", 70},        {u"Quit", 27},              {u"Refresh", 116},          {u"GenreLock", 78},
    {u"Queue", 76},             {u"Screenshot", 122},       {u"Sort", 119},             {u"Clear", 46},
    {u"Pause", 80},             {u"Skip", 83},              {u"Loop", 76},              {u"Pause/Play", 80},
    {u"Control", 123},          {u"Stop", 0},               {u"Remove", 75},            {u"FastForward", 190},
    {u"FastBackward", 188},     {u"Library 1", 112},        {u"Library 2", 113},        {u"Library 3", 114},
    {u"Library 4", 115},        {u"0", 96},                 {u"1", 97},                 {u"2", 98},
    {u"3", 99},                 {u"4", 100},                {u"5", 101},                {u"6", 102},
    {u"7", 103},                {u"8", 104},                {u"9", 105},
};

constexpr int kFirstRepeatMs = 200;
constexpr int kRepeatMs = 50;
// A new press is due at once: its first report is not held back by the
// previous key's timer.
constexpr int kPressLeadMs = 60;

// Joystick button 0 is a real button; on every other device code 0 means no input.
bool NamesAnInput(const Text& type, int code) { return code > 0 || (code == 0 && type == u"button"); }

// True once `due` lies before `now` on the 31-bit millisecond counter; the
// difference is taken modulo 2^31 so a held key keeps repeating across the wrap.
bool IsDue(int due, int now) {
  // With due 2147483640 and now 5 the difference is 13, so it is due. A time 200 ms ahead gives
  // 2^31 - 200, which is over the half-way limit and not due. A time equal to now is not due yet.
  const uint32_t diff = (static_cast<uint32_t>(now) - static_cast<uint32_t>(due)) & 0x7FFFFFFFu;
  return diff != 0 && diff < 0x40000000u;
}

int PlayerOf(const Text& action) {
  for (int player = 2; player <= 4; ++player) {
    if (EndsWith(action, u"(" + FromInt(player) + u")")) return player;
  }
  // An action without a player suffix, such as "PageUp", counts as player 1.
  return 1;
}

// The swapped movement name while the screen is turned; other names unchanged.
Text SwappedMovement(const Text& action) {
  if (action == u"MoveUp") return u"MoveDown";
  if (action == u"MoveDown") return u"MoveUp";
  if (action == u"MoveLeft") return u"MoveRight";
  if (action == u"MoveRight") return u"MoveLeft";
  return action;
}

}  // namespace

void TControllers::Init() {
  Bindings = {};
  for (const auto& row : kDefaults) Remap(row.Action, u"Keyboard", row.Code, 0);
  KeyPad(3);
}

void TControllers::KeyPad(int n) {
  if (n <= 1) return;
  for (int digit = 0; digit <= 9; ++digit) Remap(FromInt(digit), u"Keyboard", 96 + digit, 0);
}

Text TControllers::Remap(const Text& action, const Text& type, int code, int port) {
  const Text lowType = Lower(type);
  const Text lowAction = Lower(action);
  // Runs before the search for displaced actions, so the action never reports itself as displaced
  // when it is bound again to the same input.
  std::erase_if(Bindings, [&](const auto& binding) { return Lower(binding->sAction) == lowAction; });

  Text displaced;
  // Keyboard code 0 displaces nothing, so "Parent" and "Stop" can both be listed without a key.
  if (NamesAnInput(lowType, code)) {
    std::erase_if(Bindings, [&](const auto& binding) {
      if (binding->sType != lowType || binding->sScancode != code || binding->sPort != port) return false;
      displaced += binding->sAction + u" ";
      return true;
    });
  }
  if (code != -1) {
    auto binding = std::make_shared<TControllers>();
    binding->sAction = action;
    binding->sType = lowType;
    binding->sScancode = code;
    binding->sPort = port;
    Bindings.insert(Bindings.begin(), binding);
  }
  return Trim(displaced);
}

std::shared_ptr<TControllers> TControllers::Add(const Text& type, int code, int port) {
  // Set before the lookup, so unbound inputs are kept too, with the type as the caller wrote it.
  LastInput = std::make_shared<TControllers>();
  LastInput->sType = type;
  LastInput->sScancode = code;
  LastInput->sPort = port;
  ToolAction = 0;

  const auto bound = Bound(type, code, port);
  if (!bound) return nullptr;
  const TControllers& binding = *bound;

  // The event is a copy, so a Remap while the key is down leaves the type, code and port that
  // Remove needs to match.
  auto event = std::make_shared<TControllers>();
  event->sType = binding.sType;
  event->sScancode = binding.sScancode;
  event->sPort = binding.sPort;
  event->pAction = binding.sAction;
  event->sAction = binding.sAction;
  Player = PlayerOf(binding.sAction);
  if (binding.sAction == u"OK") ++OkCount;

  const Text& action = binding.sAction;
  // Only a name that starts with "Act" and ends in a digit from 1 to 9 is a slot press: "Act3"
  // reads slot 3, while "ActionButton3 (1)" ends in a bracket, gives -7 and is queued under its
  // own name.
  const int last = action.empty() ? -1 : action.back() - u'0';
  if (StartsWith(action, u"Act") && last >= 1 && last <= 9) {
    // Only slots 1 to 4 exist; a higher digit names no slot and its press is
    // dropped like one on an empty slot.
    if (last >= static_cast<int>(ToolSlots.size())) return event;
    ToolAction = 1;
    event->sAction = ToolSlots[last];
    if (event->sAction.empty()) return event;
  }

  // IsDue is false for the present millisecond, so the timer is set back to let the first Keystate
  // poll report. Just after a counter wrap this can be negative, which the modulo in IsDue
  // absorbs.
  NextRepeat = TCalendar::Timer() - kPressLeadMs;
  RepeatCount = 0;
  Pending.push_back(event);
  return event;
}

std::shared_ptr<TControllers> TControllers::Bound(const Text& type, int code, int port) {
  const Text lowType = Lower(type);
  for (const auto& binding : Bindings) {
    if (binding->sType == lowType && binding->sScancode == code && binding->sPort == port) return binding;
  }
  return nullptr;
}

std::shared_ptr<TControllers> TControllers::Remove(const Text& type, int code, int port) {
  const Text lowType = Lower(type);
  std::shared_ptr<TControllers> removed;
  // Matched by input, not by action, because a tool-slot event carries the slot's action. An event
  // that Keystate consumed in mode 1 is gone already, so its release returns none.
  const auto found = std::find_if(Pending.begin(), Pending.end(), [&](const auto& event) {
    return event->sType == lowType && event->sScancode == code && event->sPort == port;
  });
  if (found != Pending.end()) {
    removed = *found;
    Pending.erase(found);
    if (removed->pAction == u"OK") OkCount = 0;
  }
  // The timer is cleared only when nothing is pending, so letting go of one of two keys does not
  // disturb the repeat of the other.
  if (Pending.empty()) {
    NextRepeat = 0;
    LastInput = nullptr;
  }
  return removed;
}

int TControllers::Keystate(const Text& action, int mode) {
  Text wanted = Rotated == 1 ? SwappedMovement(action) : action;
  // This swap comes after the rotation, so with both active "MoveLeft" turns to "MoveRight" and
  // back again. It also reaches names with a suffix, such as "MoveLeft (1)", which the rotation
  // leaves alone.
  if (TLanguage::RightAlign == 1) {
    if (wanted.find(u"Left") != Text::npos) {
      wanted = Replace(wanted, u"Left", u"Right");
    } else if (wanted.find(u"Right") != Text::npos) {
      wanted = Replace(wanted, u"Right", u"Left");
    }
  }

  const int now = TCalendar::Timer();
  for (auto it = Pending.begin(); it != Pending.end(); ++it) {
    if ((*it)->sAction != wanted) continue;
    // Answers before the timer test and changes nothing, so it can be asked at any time without
    // delaying a repeat.
    if (mode == 2) return 1;
    if (!IsDue(NextRepeat, now)) continue;
    if (mode == 1) {
      // Erasing invalidates the iterator, so the loop must end here.
      Pending.erase(it);
      return 1;
    }
    // The first report sets the stage to 1 and waits 200 ms; later ones stay at 2 and wait 50 ms.
    // The wait counts from now, so a late poll is not followed by a burst of missed reports.
    RepeatCount = std::min(RepeatCount + 1, 2);
    NextRepeat = now + (RepeatCount == 1 ? kFirstRepeatMs : kRepeatMs);
    return 1;
  }
  return 0;
}

int TControllers::Count() { return static_cast<int>(Pending.size()); }

std::shared_ptr<TControllers> TControllers::LastKey() { return Pending.empty() ? nullptr : Pending.front(); }

void TControllers::Reset() {
  if (Hold == 1) return;
  // Keys still held are dropped too: they report nothing until the next Add, and their release
  // finds no event.
  Pending.clear();
  NextRepeat = 0;
  LastInput = nullptr;
  OkCount = 0;
}

void TControllers::Get(const Text& name, Text& type, int& code, int& port) {
  // "PLUGIN_EVENT_KEY_OK" becomes "ok"; the second form lets a name without a player number find
  // "MoveUp (1)" as well.
  const Text key = Lower(Replace(name, u"PLUGIN_EVENT_KEY_", u""));
  const Text firstPlayer = key + u" (1)";
  for (const auto& binding : Bindings) {
    const Text action = Lower(binding->sAction);
    if (action == key || action == firstPlayer) {
      type = binding->sType;
      code = binding->sScancode;
      port = binding->sPort;
      return;
    }
  }
}

void TControllers::Toolbar(const Text& a, const Text& b, const Text& c, const Text& d) {
  ToolSlots[1] = a;
  ToolSlots[2] = b;
  ToolSlots[3] = c;
  ToolSlots[4] = d;
}

Text TControllers::Tool(int n) {
  // Index 0 only lets slot numbers serve as indexes, so it is refused like 5 and above.
  return n >= 1 && n < static_cast<int>(ToolSlots.size()) ? ToolSlots[n] : Text();
}

// Ignores Hold, unlike Reset, and leaves no bindings, so Add finds nothing until Init or Remap has
// run.
void TControllers::ResetAll() {
  Bindings = {};
  Pending = {};
  LastInput = {};
  Player = 1;
  ToolAction = 0;
  OkCount = 0;
  Hold = 0;
  Rotated = 0;
  ToolSlots = std::array<Text, 5>{};
  RepeatCount = 0;
  NextRepeat = 0;
}
