// The Jukebox GUI's tick: strip scrolling and page moves, the dial mode, the automatic Enter, the number
// cursor and the LCD's now-playing blink.
#include <algorithm>
#include <cmath>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/LCD.h"
#include "playback/TQueue.h"

namespace {

constexpr int kAutoEnterIdleTicks = 40;
constexpr double kPageStep = 1.25;  // columns a running page move shifts per tick

bool Held(const Text& action) {
  return TControllers::Keystate(action + u" (" + FromInt(TControllers::Player) + u")", 2) == 1;
}

// Analog movement of this tick, in columns (or dial steps).
double AnalogMovement() {
  // Modes 2 and 4 read the horizontal mouse offset and mode 3 the vertical one: an offset of 50 at
  // sensitivity 1 gives 1.0.
  switch (TConfig::Movement) {
    case 2:
    case 4:
      return getMouseOffsetX() / 100.0 * TConfig::MouseSensitive * 2;
    case 3:
      return getMouseOffsetY() / 100.0 * TConfig::MouseSensitive * 2;
    case 1:
      // Negated because Update and Dial subtract the movement, so a positive JoyX turns the dial
      // upward.
      return -TJukebox::JoyX / 1.5;
    default:
      return 0;
  }
}

void StepDigit(int step) {
  // Adding 10 before the remainder keeps it from going negative: digit 0 with step -1 gives 9, and
  // 9 with step 1 gives 0.
  const int digit = (ParseInt(TJukebox::NumPadDigit) + step + 10) % 10;
  TJukebox::NumPadDigit = FromInt(digit);
  TControllers::Reset();
  TJukebox::DigitBlink = static_cast<int>(15 * TPaint::SpeedFactor);
}

void Dial(double v) {
  if (TJukebox::NumPadStep != 1) return;
  if (Held(u"MoveRight")) {
    StepDigit(1);
  } else if (Held(u"MoveLeft")) {
    StepDigit(-1);
  }
  if (TConfig::Movement > 0) {
    // fmod keeps the sign of its dividend, so a roll of 0.5 less 1 gives -0.5, which the next line
    // lifts to 9.5, shown as digit 9.
    double roll = std::fmod(TJukebox::NumPadRoll - v, 10.0);
    if (roll < 0) roll += 10;
    TJukebox::NumPadRoll = roll;
    // A tiny negative roll plus 10 can round to exactly 10.0; the remainder turns that into 0.
    TJukebox::NumPadDigit = FromInt(static_cast<int>(roll) % 10);
    if (std::abs(v) > 0.1) TJukebox::DigitBlink = static_cast<int>(15 * TPaint::SpeedFactor);
  }
}

// Builds up KeySpeed while a key is held; Update adds it to ScrollPos. A negative speed changes by
// a double step, so at factor 1 a first tick left gives -0.02 but a first tick right 0.01.
void KeyScroll() {
  const double f = TPaint::SpeedFactor;
  double& s = TJukebox::KeySpeed;
  const bool right = Held(u"MoveRight");
  const bool left = Held(u"MoveLeft");
  if (right) {
    s += 0.01 / f;
    if (s < 0) s += 0.01 / f;
    s = std::min(s, 1.5 / f);
  }
  if (left) {
    s -= 0.01 / f;
    if (s < 0) s -= 0.01 / f;
    s = std::max(s, -2 / f);
  }
  if (!right && !left && TJukebox::NumPadStep == 0) {
    const double brake = 0.04 / f;
    // Clamping at zero stops the brake from overshooting into the other direction and lets
    // Update's test for a nonzero speed end the movement.
    s = s > 0 ? std::max(0.0, s - brake) : std::min(0.0, s + brake);
  }
}

// Keeps ScrollPos between 0 and the last start position: 20 entries in 5 columns give 15 outside
// Singles, and fewer entries than columns give 0. Reaching past an end also cancels the key speed
// and the page move, which would otherwise keep pushing against it.
void Limit() {
  const int count = TJukebox::EntryCount;
  const int columns = std::max(1, TJukebox::Columns);
  int top = TJukebox::LibraryFormat == u"Singles" ? (count - columns) / std::max(1, TJukebox::Rows) - 1 : count - columns;
  top = std::max(top, 0);
  double& pos = TJukebox::ScrollPos;
  if (pos > top || pos < 0) {
    pos = pos > top ? top : 0;
    TJukebox::KeySpeed = 0;
    TJukebox::PageMove = 0;
  }
}

void AutoEnter() {
  if (TJukebox::DontUseEnter != 1 || TMain::IdleTicks <= kAutoEnterIdleTicks) return;
  const size_t width = static_cast<size_t>(TJukebox::AlbumWidth());
  const size_t length = TMain::EnteredNumber.size();
  // Singles need exactly the album width; other formats need a found album and track plus two
  // track digits, so width 3 waits for five characters.
  const bool due = TJukebox::LibraryFormat == u"Singles"
                       ? length == width
                       : TJukebox::AlbumFound == 1 && TJukebox::TrackFound == 1 && length >= width + 2;
  if (!due) return;
  // Cleared first: Enter may run this tick again through the jump to the album.
  TMain::IdleTicks = 0;
  TJukebox::Enter();
}

// The number of the playing song as the LCD blinks it.
Text PlayingNumber() {
  // The status has the form album.track: "12.5" at width 3 becomes "01205".
  const Text current = TQueue::Status(u"CurrentPlay", 0);
  const size_t dot = current.find(u'.');
  const Text album = current.substr(0, dot);
  // Without the npos test, npos + 1 would wrap to 0 and the album would be repeated as the track.
  const Text track = dot == Text::npos ? Text() : current.substr(dot + 1);
  const int width = TJukebox::AlbumWidth();
  if (ParseInt(album) != 0) {
    Text number = FromInt(ParseInt(album));
    // The size test guards the unsigned subtraction, which would wrap for a number longer than the
    // width.
    if (static_cast<int>(number.size()) < width) number.insert(0, static_cast<size_t>(width) - number.size(), u'0');
    Text t = FromInt(ParseInt(track));
    if (t.size() == 1) t = u"0" + t;
    return number + t;
  }
  return Text(FromInt(TJukebox::HighAlbum).size(), u'0');
}

// Advances one blink step every 21 ticks, or every 5 while BlinkText is set; a BlinkCount of 0
// means off. Even steps up to 10 blank the display. A text ends at step 9 and restarts the count
// at 1 for the playing number, which stays lit after step 10 while the count cycles from 14 to 17.
void LcdBlink() {
  int& tick = TJukebox::BlinkTick;
  if (LCD::BlinkCount == 0) {
    tick = 0;
    return;
  }
  if (++tick > 50) tick = 0;
  const bool withText = !LCD::BlinkText.empty();
  if (!((tick > 20 && !withText) || (tick > 4 && withText))) return;
  tick = 0;
  const int count = ++LCD::BlinkCount;
  if (count % 2 == 0 && count <= 10) {
    LCD::BlinkShown.clear();
  } else {
    LCD::BlinkShown = withText ? LCD::BlinkText : PlayingNumber();
  }
  if (withText && count > 8) {
    LCD::BlinkText.clear();
    LCD::BlinkCount = 1;
    LCD::BlinkShown.clear();
  } else if (count > 16) {
    LCD::BlinkCount = 14;
  }
  LCD::Update(u"");
}

}  // namespace

int TJukebox::Move(const Text& direction) {
  if (PageMove != 0) return 0;
  // Update takes 1 off this per tick and shifts 1.25 columns, so 5 columns give 20 ticks and 25
  // columns of travel. Whole numbers make the countdown land exactly on 0, which lets the next
  // move start.
  PageMove = (direction == u"-1" ? -4.0 : 4.0) * std::max(1, Columns);
  return 0;
}

int TJukebox::Update() {
  const double f = TPaint::SpeedFactor;
  // Input is read only while TConfig::Open is 0; a movement already under way, the limits and the
  // blinking go on regardless.
  if (TConfig::Open == 0) {
    EntryCount = static_cast<int>(TInterface::Entries.size());
    const double v = AnalogMovement();
    if (NumPadStep == 0) {
      ScrollPos -= InsertSensitive / 100.0 * v;
    }
    if (JoyY < -0.1 || Held(u"MoveDown")) {
      ListSpeed = 7;
    } else if (JoyY > 0.1 || Held(u"MoveUp")) {
      ListSpeed = -5;
    } else {
      ListSpeed = 2;
    }
    if (UseNumPad == 1) Dial(v);
    KeyScroll();
    AutoEnter();
  }
  bool moving = false;
  if (KeySpeed != 0 && NumPadStep == 0) {
    ScrollPos += KeySpeed;
    moving = true;
  }
  if (PageMove != 0 && NumPadStep == 0) {
    const double way = PageMove > 0 ? 1 : -1;
    ScrollPos += way * kPageStep;
    PageMove -= way;
    moving = true;
  }
  Still = moving ? 0 : 2;
  if (Columns == 0) Init();
  // Runs after the analog, key and page movements so that their sum is clamped within the same
  // tick.
  Limit();

  if (++DigitBlink > 30 * f) DigitBlink -= static_cast<int>(30 * f);
  LcdBlink();
  return 0;
}
