// The text entry: its own copy of the main loop, the keys it takes each pass, and multi-tap typing.

#include "frontend/entry/TInput.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TVideo.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"

namespace {

constexpr size_t kGridLimit = 64;   // the grid types while the text is shorter than this
constexpr size_t kTypedLimit = 60;  // typed characters and phone letters
constexpr int kTapCommit = 20;      // passes after which a pending phone letter is committed
constexpr int kRemoteController = 5;

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }

// A language word, empty when the file lacks it (a missing word comes back as its own key).
Text Word(const Text& key) {
  const Text word = TLanguage::getWord(key);
  return word == key ? Text() : word;
}

// Used when the language file gives the grid no width.
const char16_t* const kFallbackRows[2][4] = {
    {u"1234567890", u"qwertyuiop", u"asdfghjkl'", u"zxcvbnm,.-"},
    {u"1234567890", u"abcdefghij", u"klmnopqrst", u"uvwxyz,.'-"},
};
const char16_t* const kFallbackPhone[11] = {u"",     u"1",    u"2abc", u"3def", u"4ghi", u"5jkl",
                                            u"6mno", u"7pqrs", u"8tuv", u"9wxyz", u"0 "};

// The special key of a row-5 cell by its column alone.
Text RowFiveKey(int column, int w) {
  if (column <= 2) return u"*DEL";
  if (column <= w - 2) return u"*SPACE";
  return u"*ENTER";
}

bool Starred(const TInput::Grid& grid, int pos) {
  const int column = pos - 4 * grid.Width;
  return column >= 1 && column <= static_cast<int>(grid.Mask.size()) && grid.Mask[column - 1] == u'*';
}

// One sideways step. From a special key of row 5 the cursor leaves that key, skipping the cells the mask
// closes; everything else steps cell by cell and wraps at the ends of the grid.
int StepSideways(const TInput::Grid& grid, int pos, int dir) {
  const int w = grid.Width;
  const int last = 5 * w;
  const Text from = pos > 4 * w ? RowFiveKey(pos - 4 * w, w) : Text();
  if (from == u"*SPACE" && dir < 0) return 4 * w;
  if (from == u"*ENTER" && dir > 0) return 1;
  int p = pos;
  for (int i = 0; i < last; ++i) {
    p += dir;
    if (p > last) p = 1;
    if (p < 1) p = last;
    if (p <= 4 * w) return p;
    if (Starred(grid, p) && RowFiveKey(p - 4 * w, w) != from) return p;
  }
  return pos;
}

// The bound movement of the current player, tested without right-to-left mirroring.
bool Moved(const char16_t* action) {
  const int saved = TLanguage::RightAlign;
  TLanguage::RightAlign = 0;
  const bool fired =
      TControllers::Keystate(Text(action) + u" (" + FromInt(TControllers::Player) + u")", 0) == 1;
  TLanguage::RightAlign = saved;
  return fired;
}

void MoveCursor(const TInput::Grid& grid) {
  const int w = grid.Width;
  int& pos = TInput::KeyPos;
  if (Moved(u"MoveRight")) {
    pos = StepSideways(grid, std::max(pos, 1), 1);
  } else if (Moved(u"MoveLeft")) {
    pos = StepSideways(grid, std::max(pos, 1), -1);
  } else if (Moved(u"MoveUp")) {
    pos = std::max(pos, 1);
    if (pos > w) pos -= w;
  } else if (Moved(u"MoveDown")) {
    pos = std::max(pos, 1);
    if (pos <= 4 * w && (pos + w <= 4 * w || Starred(grid, pos + w))) pos += w;
  }
}

// A key of the entry: its bound action, the same for the current player, or the key text of this pass.
bool Fires(const Text& key, const char16_t* name) {
  if (key == name) return true;
  if (TControllers::Keystate(name, 1) == 1) return true;
  return TControllers::Keystate(Text(name) + u" (" + FromInt(TControllers::Player) + u")", 1) == 1;
}

bool EndsWithBlank(const Text& text) { return text.empty() || text.back() == u' '; }

// The language's alphabets decide the case; a language without them gets the plain case rules.
Text UpperText(const Text& text) {
  const Text upper = TMain::getUpperCase(text);
  return TMain::CharsBig.empty() ? Upper(text) : upper;
}
Text LowerText(const Text& text) {
  const Text lower = TMain::getLowerCase(text);
  return TMain::CharsBig.empty() ? Lower(text) : lower;
}

Text Cased(const Text& text) { return TInput::Shift == 1 ? UpperText(text) : LowerText(text); }

// The toolbar slot (from 0) the pointer is over, -1 none.
int PointerSlot() {
  const Text saved = TMode::Interface;
  TMode::setInterface(u"TOOLBAR");
  const int gap = static_cast<int>(TMode::getElement(u"ToolBar_HSpace"));
  const int button = static_cast<int>(TMode::getElement(u"ToolBar_Button"));
  const int y = static_cast<int>(TMode::getElement(u"ToolBar_Y"));
  const int h = static_cast<int>(TMode::getElement(u"Toolbar_Height"));
  TMode::setInterface(saved);
  int x = static_cast<int>(TPaint::getCenter(u"x") - (1.5f * gap + 2.0f * button));
  const float px = static_cast<float>(TPaint::Loop.PointerX);
  const float py = static_cast<float>(TPaint::Loop.PointerY);
  for (int slot = 0; slot < TToolbar::SlotCount(); ++slot, x += button + gap) {
    TPaint::setCorner(x, y, button, h, -1, -1);
    if (px > TPaint::BoxX1 - 2 && px < TPaint::BoxX2 + 2 && py > TPaint::BoxY1 - 2 && py < TPaint::BoxY2 + 2) {
      return slot;
    }
  }
  return -1;
}

// Toolbar commands reach the entry here once their press has been shown; the key of this pass.
Text ToolbarKey(const Text& key) {
  if (InGui(u"Touchscreen") && TControllers::OkCount == 1) {
    const int slot = PointerSlot();
    const Text command = slot >= 0 ? Trim(TToolbar::Slot(slot + 1)) : Text();
    if (!command.empty()) {
      TControllers::OkCount = 2;
      if (slot >= 2) {
        // Taken now; only shown pressed, so that the toolbar cannot run it a second time.
        TToolbar::Pending.clear();
        TToolbar::Pressed = command;
        TToolbar::PressFrames = 5;
        return command;
      }
      TToolbar::Pending = command;
      TToolbar::PressFrames = 13;
      return Text();
    }
  }
  if (TToolbar::PressFrames < 2 && !TToolbar::Pending.empty()) {
    const Text command = TToolbar::Pending;
    TToolbar::Pending.clear();
    if (!InGui(u"Touchscreen") || PointerSlot() < 2) return command;
  }
  return key;
}

}  // namespace

TInput::Grid TInput::getGrid(int type) {
  Grid grid;
  grid.Width = ParseInt(Word(u"option.keys.chars_per_line"));
  const int t = type == 1 ? 1 : 0;
  if (grid.Width <= 0) {
    grid.Width = 10;
    for (int r = 0; r < 4; ++r) grid.Rows[r] = kFallbackRows[t][r];
    grid.Mask = u"*.*......*";
    grid.SpaceCells = 6;
    return grid;
  }
  const ::Text prefix = u"option." + FromInt(t) + u".keys.";
  for (int r = 0; r < 4; ++r) grid.Rows[r] = Word(prefix + FromInt(r + 1));
  grid.Mask = Word(prefix + u"5");
  const ::Text length = Word(u"option.keys.spacebar_length");
  grid.SpaceCells = length.empty() ? grid.Width - 4 : grid.Width * ParseReal(length);
  return grid;
}

::Text TInput::KeyAt(int pos) {
  const Grid grid = getGrid(TConfig::KeyboardType);
  const int w = grid.Width;
  if (pos < 1 || pos > 5 * w) return {};
  if (pos > 4 * w) return TConfig::Movement == kRemoteController ? ::Text() : RowFiveKey(pos - 4 * w, w);
  const ::Text& row = grid.Rows[(pos - 1) / w];
  const size_t column = static_cast<size_t>((pos - 1) % w);
  if (column >= row.size()) return {};
  const ::Text key(1, row[column]);
  return Shift == 1 ? UpperText(key) : key;
}

::Text TInput::PhoneKey(int k) {
  if (k < 1 || k > 10) return {};
  ::Text key = Word(u"option.2.keys." + FromInt(k));
  if (key.empty()) key = kFallbackPhone[k];
  if (Shift == 1) key = UpperText(key);
  return Password == 1 ? key.substr(0, 1) : key;
}

::Text TInput::Input(const ::Text& prompt, const ::Text& defaultText, const ::Text& mode) {
  LastResult = 1;
  if (InputHook) return InputHook(prompt, defaultText, mode);
  TVideo::Stop();
  if (Active == 1) {
    LastResult = 2;
    return defaultText;
  }

  Prompt = prompt;
  Default = defaultText;
  Mode = mode;
  TapLetter.clear();
  TapTimer = 0;
  TapIndex = 0;
  TapKey = -1;
  const bool jukebox = InGui(u"Jukebox");
  if (jukebox && TConfig::KeyboardType < 2) {
    TConfig::KeyboardType = 2;
    TStatus::Add(TLanguage::getWord(u"main.note") + u": Config/Controllers/Onscreen Keyboard have autochanged to PHONE",
                 u"If you want it to use KEYPAD layout, you need change it your self", 180, 2);
  }
  SavedType = TConfig::KeyboardType;
  TControllers::Reset();
  TMain::EnteredNumber.clear();
  Password = Lower(mode) == u"password" ? 1 : 0;
  if (InGui(u"Touchscreen") && Password == 0) TConfig::KeyboardType = 0;

  TMain::ScreensaverReset(1);
  Active = 1;
  Shift = EndsWithBlank(defaultText) ? 1 : 0;
  Text = defaultText;
  KeyPos = 1;
  Key = u"1";
  TMain::Paint();
  if (!jukebox) {
    TToolbar::Page = 0;
    TToolbar::Check();
  }

  // A real keyboard types into the entry while it is open, and only then.
  struct TypingOn {
    TypingOn() { platform::StartTextInput(); }
    ~TypingOn() { platform::StopTextInput(); }
    TypingOn(const TypingOn&) = delete;
    TypingOn& operator=(const TypingOn&) = delete;
  } typing;

  for (;;) {
    if (TMain::PassHook) TMain::PassHook();
    TMain::Poll(TMain::NextEventText());
    const int ticks = std::min(TMain::CountTicks(), TMain::MaxTicksPerPass);
    if (ticks > 0) {
      TPaint::PendingTicks = ticks;
      const int period = static_cast<int>(30 * TPaint::SpeedFactor);
      Blink += TapLetter.empty() ? ticks : 3 * ticks;
      if (Blink > period) Blink -= period;
      if (TapTimer > 0 && ++TapTimer > kTapCommit) {
        if (!TapLetter.empty()) KeyAdd(TapLetter);
        TapTimer = 0;
      }
    }
    // A result may also come from a key handled inside the last pass's ticks.
    if (Result != 0 || Run(u"") == 1) break;
    if (ticks == 0) {
      platform::GetClock().Sleep(1);
    } else {
      for (int i = 0; i < ticks; ++i) TMain::Update();
    }
  }

  LastResult = Result;
  Result = 0;
  Active = 0;
  TToolbar::Check();
  TConfig::KeyboardType = SavedType;
  TControllers::Reset();
  return Text;
}

int TInput::KeyAdd(const ::Text& character) {
  if (Text.size() >= kTypedLimit) return 0;
  Text += character;
  Shift = character == u" " ? 1 : 0;
  TapLetter.clear();
  TapIndex = 0;
  TapTimer = 0;
  return 0;
}

int TInput::Run(const ::Text& pressed) {
  const ::Text key = ToolbarKey(pressed);
  const bool grid = TConfig::KeyboardType < 2;
  const Grid layout = getGrid(TConfig::KeyboardType);
  MoveCursor(layout);
  if (grid && KeyPos >= 1) Key = KeyAt(KeyPos);

  if (Fires(key, u"Cancel")) {
    Text = Default;
    Result = 2;
    return 1;
  }
  if (Fires(key, u"Shift")) {
    Shift = Shift == 1 ? 0 : 1;
    if (!TapLetter.empty()) TapLetter = Cased(TapLetter);
  }
  bool erase = Fires(key, u"Delete");
  const bool clear = Fires(key, u"Clear");
  bool done = key == u"Enter";
  bool select = Fires(key, u"Press");
  // The key texts of the three special keys choose that key.
  for (const char16_t* special : {u"SPACE", u"DEL", u"ENTER"}) {
    if (key == special) {
      Key = u"*" + ::Text(special);
      select = true;
    }
  }
  if ((select && Key == u"*ENTER") || Fires(key, u"Done")) done = true;
  if (done || key == u"DoneOK") {
    Result = 1;
    return 1;
  }

  bool confirm = select;
  if (TControllers::OkCount == 1) {
    TControllers::OkCount = 2;
    confirm = true;
  }
  const bool autoShift = TLanguage::AutoShift == 0;
  // Keys typed from the grid; the keypad shows no grid keys to type.
  if (confirm && (grid || StartsWith(Key, u"*"))) {
    if (Key == u"*DEL" && !Text.empty()) erase = true;
    if (Text.size() < kGridLimit) {
      if (Key == u"*SPACE") {
        Text += u' ';
        if (autoShift) Shift = 1;
      } else if (Key.size() == 1 && Key != u" ") {
        Text += Key;
        if (autoShift) Shift = 0;
      }
    }
    if (Key == u"*ENTER" && TControllers::OkCount < 3) {
      Result = 1;
      return 1;
    }
  }

  if (erase && !Text.empty()) {
    Text.pop_back();
    if (autoShift) Shift = EndsWithBlank(Text) ? 1 : 0;
  }
  if (clear) {
    Text.clear();
    if (autoShift) Shift = 1;
  }
  return 0;
}

int TInput::Keypad(int digit) {
  if (Text.size() == kTypedLimit) return 0;
  if (digit < 0 || digit > 9) return 0;
  const int key = digit == 0 ? 10 : digit;
  if (TapKey != key) {
    if (TapKey != -1 && !TapLetter.empty()) KeyAdd(TapLetter);
    TapLetter.clear();
    TapIndex = 0;
  }

  PhoneLetters[key] = PhoneKey(key);
  const ::Text& letters = PhoneLetters[key];
  if (letters.empty()) return 0;
  if (TapIndex == 0) TapIndex = 1;
  ++TapIndex;
  if (TapIndex > static_cast<int>(letters.size())) TapIndex = 1;
  TapLetter = Cased(letters.substr(TapIndex - 1, 1));
  Blink = static_cast<int>(15 * TPaint::SpeedFactor);
  if (Password == 1) {
    KeyAdd(TapLetter);
    TapKey = -1;
    return 0;
  }
  TapKey = key;
  TapTimer = 1;
  return 0;
}

void TInput::Reset() {
  InputHook = nullptr;
  Active = 0;
  Text = {};
  Prompt = {};
  Default = {};
  Mode = {};
  Password = 0;
  Shift = 1;
  KeyPos = 1;
  Key = {};
  TapKey = -1;
  TapIndex = 0;
  TapLetter = {};
  TapTimer = 0;
  Blink = 0;
  Result = 0;
  LastResult = 0;
  SavedType = 0;
  PhoneLetters = {};
}
