/*
 * Composes the rows of a character display from screen templates and placeholder values, then
 * delivers them as a text file or as one byte string on a serial port. Init settles the size and
 * reads the templates and, for a serial display, its display file; Command stores values; Update
 * merges both into Rows and hands them over. Until Init has read the templates, Update composes
 * nothing. LastSent keeps the last update built, so an unchanged screen is not delivered twice.
 */
#include "frontend/outputs/LCD.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TLanguage.h"
#include "core/Tcomm.h"
#include "frontend/screen/TCredits.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "platform/Clock.h"
#include "platform/Stream.h"
#include "platform/posix/Files.h"
#include "playback/TQueue.h"

namespace {

constexpr int kFileWriteMillis = 50;
constexpr int kPageTimerMillis = 1500;
constexpr int kMarqueeCalls = 7;  // a long row moves one character every seventh update
// Rows has seven elements and index 0 stays unused, so row 6 is the last that fits.
constexpr int kMaxRows = 6;
constexpr int kInfoTicks = 300;  // how long each line of a display file's note stays
constexpr int kPortTries = 5;
constexpr int kPortRetryMillis = 100;
// SendSerial drops updates for this display file; its "init" command and Send still reach an open
// port.
const Text kTestDisplay = u"Test.ini";

// Init creates Port before it knows whether opening worked, so the stream is tested as well as the
// pointer.
bool PortOpen() { return LCD::Port && LCD::Port->stream; }

Text TwoDigits(int n) { return (n < 10 ? u"0" : u"") + FromInt(n); }

Text Credits() { return FromInt(TCredits::Credits); }

// The line shown when a row has nothing else: the edition name and who made it.
Text IdleText() {
  return u"Belmora :: " + TLog::ProductName + u" " + TMain::Version + u" by " + TMain::Maker;
}

// Long rows scroll on the display, so their end is marked.
Text MarkLong(const Text& row) {
  return static_cast<int>(row.size()) > LCD::SizeX ? row + u" :: " : row;
}

// One field of a display-INI command: "0xHH" and "\DDD" or "\DD" stand for one byte.
Text FieldBytes(const Text& field) {
  // "0x1B" becomes 1 * 16 + 11 = 27. With a wrong digit the field falls through and is kept as
  // plain text.
  if (field.size() == 4 && field[0] == u'0' && (field[1] == u'x' || field[1] == u'X')) {
    const int high = HexDigitValue(field[2]);
    const int low = HexDigitValue(field[3]);
    if (high >= 0 && low >= 0) return Text(1, static_cast<char16_t>(high * 16 + low));
  }
  // The digits are decimal: "\27" gives byte 27. Values above 255 keep their low eight bits, so
  // "\999" gives 231.
  if ((field.size() == 4 || field.size() == 3) && field[0] == u'\\') {
    int value = 0;
    for (size_t i = 1; i < field.size(); ++i) {
      if (field[i] < u'0' || field[i] > u'9') return field;
      value = value * 10 + (field[i] - u'0');
    }
    return Text(1, static_cast<char16_t>(value & 0xFF));
  }
  return field;
}

// The template key of a screen's row side; a one-row display has keys of its own.
Text TemplateKey(const Text& screen, const char16_t* side, int row) {
  // Row 2 of "JUKEBOX" reads "JUKEBOX.LEFT.2" on a four-row display; a one-row display reads
  // "JUKEBOX.1.LEFT.1".
  return screen + (LCD::SizeY == 1 ? u".1" : u"") + side + FromInt(row);
}

}  // namespace

Text LCD::Fill(const Text& text, int n) {
  if (n <= 0) return {};
  Text out = text.substr(0, static_cast<size_t>(n));
  out.resize(static_cast<size_t>(n), u' ');
  return out;
}

// Text between two "#" is looked up in Values, and an unknown key becomes empty. Inserted values
// are not scanned again, so a "#" in a song title does no harm here.
Text LCD::Parse(const Text& source) {
  Text out;
  size_t pos = 0;
  while (pos <= source.size()) {
    const size_t open = source.find(u'#', pos);
    if (open == Text::npos) {
      out += source.substr(pos);
      break;
    }
    out += source.substr(pos, open - pos);
    const size_t close = source.find(u'#', open + 1);
    if (close == Text::npos) break;  // an unpaired "#" drops the rest
    out += Values.GetStr(source.substr(open + 1, close - open - 1), u"");
    pos = close + 1;
  }
  Text result = Trim(out);
  // With SONG2 empty, "#SONG1# :: #SONG2#" leaves a trailing "::", which is cut here. Two passes
  // at the end also clear a doubled separator.
  if (StartsWith(result, u"::")) result = Trim(result.substr(2));
  for (int i = 0; i < 2 && EndsWith(result, u"::"); ++i) result = Trim(result.substr(0, result.size() - 2));
  return result;
}

// Works in two stages: the form is first split at its dots into bytes, and the rows are filled in
// afterwards. In that order a dot or backslash inside a song title is not taken for a separator or
// a byte code.
Text LCD::UpdateLCDString(const Text& output, const std::array<Text, 7>* rows) {
  std::array<Text, 7> shown = {};
  if (rows) {
    shown = *rows;
    if (Enable == 2) {
      for (size_t r = 1; r < shown.size(); ++r) {
        // A row whose composed text changed starts again from its first character; an unchanged
        // one keeps its turned position.
        if (shown[r] != MarqueeSeen[r]) MarqueeSeen[r] = MarqueeShown[r] = shown[r];
      }
      if (++MarqueeStep >= kMarqueeCalls) {
        MarqueeStep = 0;
        for (size_t r = 1; r < shown.size(); ++r) {
          Text& row = MarqueeShown[r];
          // "ABCDE" turns to "BCDEA". The " :: " added by MarkLong then separates the end of the
          // text from its start. Each turn also makes the update differ from LastSent, so it is
          // sent.
          if (static_cast<int>(row.size()) > SizeX) row = row.substr(1) + row[0];
        }
      }
      shown = MarqueeShown;
    }
  }

  const Text source = Replace(output, u"#ID#", Text(1, static_cast<char16_t>(DeviceId & 0xFF)));
  Text joined;
  size_t pos = 0;
  while (pos < source.size()) {
    const size_t dot = source.find(u'.', pos);
    const Text field = source.substr(pos, dot == Text::npos ? Text::npos : dot - pos);
    // An empty field, as between two dots in a row, ends the command and drops what follows.
    if (field.empty()) break;
    joined += FieldBytes(field);
    if (dot == Text::npos) break;
    pos = dot + 1;
  }

  const size_t width = static_cast<size_t>(std::max(SizeX, 0));
  for (int n = 1; n <= 5; ++n) {
    // Rows beyond the display's height are replaced by nothing, so their placeholders never reach
    // the display as text.
    const Text row = n <= SizeY ? shown[static_cast<size_t>(n)].substr(0, width) : Text();
    joined = Replace(joined, u"#LINE" + FromInt(n) + u"#", row);
  }
  joined = Replace(joined, u"#LINE#", shown[1]);
  // A dot separates fields in the form, so a literal one is written "#DOT#" and put in last, after
  // the split.
  return Replace(joined, u"#DOT#", u".");
}

int LCD::Command(const Text& key, const Text& value) {
  if (TLanguage::RightAlign == 1) return 0;
  Text text(value);
  const Text press = TLanguage::getWord(u"LCD.press");
  if (!press.empty()) text = Replace(text, press, u"");
  text = Trim(text);
  const Text name = Upper(key);

  // On one or two rows the credits share row 1 with the input text. With 16 columns and a
  // 10-character text the room is 6; a left side of 5 needs 5 + 2 = 7, so the text shrinks to the
  // word's first letter, a colon and the number.
  if (name == u"CREDITS" && SizeY < 3) {
    const int room = SizeX - static_cast<int>(text.size());
    if (static_cast<int>(Parse(Templates.GetStr(u"JUKEBOX.LEFT.1", u"")).size()) + 2 > room) {
      const Text word = TLanguage::getWord(u"main.credit");
      text = word.substr(0, 1) + u":" + Credits();
    }
  }

  if (name == u"QUEUE") {
    if (!TQueue::List.empty()) {
      bool again = true;
      while (again) {
        again = false;
        const int p = SongsPerPage;
        const int o = QueueOffset;
        // Cleared first, so that a shorter page keeps no titles from the page shown before.
        for (int k = 1; k <= p; ++k) Values.SetStr(u"SONG" + FromInt(k), u"");
        // With 6 songs per page, offset 1 covers positions 7 to 12 and stores them under SONG1 to
        // SONG6.
        for (int i = o * p + 1, k = 1; i <= o * p + p; ++i, ++k) {
          const Text n = TQueue::Status(u"QueueNr", i);
          if (o > 0 && k == 1 && n.empty()) {  // the page lies past the end: show the one before
            // The queue may have shrunk since the page was chosen. Each pass steps back one page
            // until one has a song or the first page is reached.
            --QueueOffset;
            again = true;
            break;
          }
          if (n.empty()) break;
          Values.SetStr(u"SONG" + FromInt(k), TwoDigits(i + 1) + u":" + n);
        }
      }
    } else if (TConfig::GuiMode == u"Jukebox" && TInterface::QueueShown == 1 && Enable > 0) {
      // An empty queue has no page to show, so the jukebox goes back to its parent and Update
      // stops choosing the "QUEUE" screen.
      TInterface::Do(u"parent", 0);
      TInterface::QueueShown = 0;
    }
    Values.SetStr(u"QUEUEOPTION", Replace(TLanguage::getWord(u"LCD.Queue"), u"#", FromInt(QueueOffset + 1)));
  }

  // The song keys and "QUEUEOPTION" above are stored even with the output off; the caller's own
  // value is not.
  if (Enable > 0) Values.SetStr(name, text);
  return 0;
}

int LCD::Save() {
  auto out = TStream::OpenWrite(u"utf8::" + ProgramDir() + u"/" + SmartieIni);
  if (!out) return 0;
  const Text welcome = TLanguage::getWord(u"main.welcome");
  // The last row is kept for the "please wait" text, so on two rows the welcome and the product
  // name share the first.
  if (SizeY == 2) {
    out->WriteLine(u"STARTUP.LEFT.1=" + welcome + u" | " + TLog::ProductName);
  } else {
    out->WriteLine(u"STARTUP.LEFT.1=" + welcome);
    out->WriteLine(u"STARTUP.LEFT.2=" + TLog::ProductName);
  }
  out->WriteLine(u"STARTUP.LEFT." + FromInt(SizeY) + u"=" + TLanguage::getWord(u"main.pleasewait"));
  out->WriteLine(u"INPUT.LEFT.1=#PROMPT#");
  out->WriteLine(u"INPUT.LEFT.2=#OUTPUT#");
  out->WriteLine(u"JUKEBOX.LEFT.1=#INPUT#");
  if (TCredits::SongCost > 0) out->WriteLine(u"JUKEBOX.RIGHT.1=#CREDITS#");
  out->WriteLine(u"JUKEBOX.LEFT.2=#INFO#");
  if (SizeY > 2) out->WriteLine(u"JUKEBOX.LEFT.3=#NOW# #RANDOM#");
  if (SizeY > 3) out->WriteLine(u"JUKEBOX.LEFT.4=#TITLE#");
  if (SizeY > 4) out->WriteLine(u"JUKEBOX.LEFT.5=#STATUS#");
  out->WriteLine(u"QUEUE.LEFT.1=#QUEUEOPTION#");
  // Row r holds songs a and a + 1: row 2 has 1 and 2, row 3 has 3 and 4. Row 1 is the heading.
  for (int r = 2, a = 1; r <= SizeY; ++r, a += 2) {
    const Text row = FromInt(r);
    const Text first = u"#SONG" + FromInt(a) + u"#";
    const Text second = u"#SONG" + FromInt(a + 1) + u"#";
    if (SizeX > 18) {
      out->WriteLine(u"QUEUE.LEFT." + row + u"=" + first);
      out->WriteLine(u"QUEUE.RIGHT." + row + u"=" + second);
    } else {
      // Update drops a right side that does not fit, so a narrow display gets both songs in the
      // left template.
      out->WriteLine(u"QUEUE.LEFT." + row + u"=" + first + u" :: " + second);
    }
  }
  if (!out->Close()) WriteLog(u"LCD: " + SmartieIni + u" could not been written");
  // Must match the rows written above: four rows give 2 * 3 = 6 songs. Command pages through the
  // queue with this number.
  SongsPerPage = 2 * (SizeY - 1);
  LastSent.clear();
  return 0;
}

// The size is settled before Save, which lays out the templates by it. With keep other than 0, the
// template file is left as it is and the display's note is not shown again, which is what Reopen
// relies on.
int LCD::Init(int keep) {
  WriteLog(u"LCD.INIT()");
  Rows = {};
  if (TLanguage::RightAlign == 1) return 0;
  if (ShowType == 1) SizeX = std::min(SizeX, 8);
  if (SizeY == 0) SizeY = 4;
  if (Enable == 0) return 0;
  if (keep == 0) Save();

  const Text ini = ProgramDir() + u"/" + SmartieIni;
  TemplatesRead = 0;
  // TemplatesRead stays 0 when the file cannot be opened, and Update then returns without
  // composing.
  if (!TStream::OpenRead(ini)) return 0;
  Templates.Clear();
  Templates.Load(ini, 0);
  TemplatesRead = 1;

  if (Enable == 1) {
    const Text txt = SmartieTxtPath();
    // Removes the rows left by an earlier run; the kind is checked so that only a plain file is
    // deleted.
    if (platform::KindOf(txt) == platform::FileKind::File) platform::RemoveFile(txt);
  } else if (Enable == 2) {
    // The display file is read first, so that the operator's note is the one of the display just chosen.
    Display = std::make_shared<TVar>();
    Display->Load(ProgramDir() + u"/" + MatrixFolder + u"/" + DisplayIni, 0);
    if (keep == 0) ShowInfo(Display->GetStr(u"info", u""));

    const Text n = FromInt(ComPort);
    Port = std::make_shared<Tcomm>();
    Port->timeout = 1000;
    Port->id = u"COM" + n;
    Port->Open();
    WriteLog(u"The Matrix on Serial " + n + (PortOpen() ? u" is open" : u" could not been open"));

    const int x = ParseInt(Display->GetStr(u"lcd.x", u"0"));
    const int y = ParseInt(Display->GetStr(u"lcd.y", u"0"));
    if (SizeByHand == 0) {
      if (x != 0) SizeX = x;
      if (y != 0) SizeY = y;
    }
    const Text init = Display->GetStr(u"init", u"");
    // Without rows the marquee stays where it is and the row placeholders become empty.
    if (!init.empty() && PortOpen()) Port->Send(UpdateLCDString(init, nullptr));
    OutputTemplate = Display->GetStr(u"output", u"");
  }
  // Lower bounds for sizes from the settings or the display file; the row code divides the width
  // between two sides and needs at least one row.
  SizeX = std::max(SizeX, 4);
  SizeY = std::max(SizeY, 1);
  return 0;
}

void LCD::ShowInfo(const Text& info) {
  // The status panel holds one line of text: a line of the note each, under the program's name.
  const Text title = TLog::ProductName + u" " + TMain::Version;
  size_t start = 0;
  // At the last line end is the text's length, so start moves past it and the loop stops. The 9
  // added below is the length of "#NEWLINE#".
  while (start <= info.size() && !info.empty()) {
    size_t end = info.find(u"#NEWLINE#", start);
    if (end == Text::npos) end = info.size();
    const Text line = Trim(info.substr(start, end - start));
    if (!line.empty()) TStatus::Add(title, line, kInfoTicks, 2);
    start = end + 9;
  }
}

int LCD::Send(const Text& raw) {
  if (PortOpen()) Port->Send(UpdateLCDString(raw, nullptr));
  return 0;
}

int LCD::Reset() {
  if (Enable > 0) PageTimer = platform::GetClock().Millis() + kPageTimerMillis;
  return 0;
}

Text LCD::SmartieTxtPath() {
  const Text folder = Path.empty() ? ProgramDir() : Path;
  return EndsWith(folder, u"/") ? folder + SmartieTxt : folder + u"/" + SmartieTxt;
}

// WriteRows may ask for rows up to SizeY, which can exceed the six kept; those come back empty.
Text LCD::RowText(int row) { return row >= 0 && row < static_cast<int>(Rows.size()) ? Rows[static_cast<size_t>(row)] : Text(); }

bool LCD::WriteRows(int count) {
  auto out = TStream::OpenWrite(SmartieTxtPath());
  if (!out) return false;
  for (int r = 1; r <= count; ++r) out->WriteLine(RowText(r));
  return out->Close();
}

void LCD::Reopen() {
  // Once a display file has supplied an output form, Init is not run again from here, even with
  // the port closed.
  if (PortOpen() || !OutputTemplate.empty()) return;
  // Init clears Rows, so the rows just composed are set aside and put back for the caller to send.
  const auto composed = Rows;
  Init(1);
  Rows = composed;
}

void LCD::SendSerial(const Text& update) {
  if (!PortOpen() || OutputTemplate.empty() || DisplayIni == kTestDisplay) return;
  Port->Clean();
  Port->Send(update);
}

// Blink text comes first, then the number being typed, then the credits if songs cost anything. In
// the blank phase of a blink the credits show through, and the shutdown screen clears everything.
void LCD::UpdateNumber(const Text& screen) {
  Text shown = TMain::EnteredNumber;
  if (BlinkCount <= 0 && TCredits::SongCost > 0 && shown.empty()) shown = Credits();
  if (BlinkCount > 0) {
    shown = BlinkShown;
    if (shown.empty() && TCredits::SongCost > 0) shown = Credits();
  }
  if (EqualsNoCase(screen, u"shutdown")) shown.clear();
  Rows = {};
  Rows[1] = Fill(shown, SizeX);

  if (Enable == 2) {
    // The first try is immediate and each later one waits 100 ms, so the caller can be held up for
    // 400 ms plus the time spent opening.
    for (int tries = 0; tries < kPortTries && !PortOpen() && OutputTemplate.empty(); ++tries) {
      if (tries > 0) platform::GetClock().Sleep(kPortRetryMillis);
      Reopen();
    }
    const Text update = UpdateLCDString(OutputTemplate, &Rows);
    if (update == LastSent) return;
    LastSent = update;
    SendSerial(update);
    return;
  }
  const Text update = Rows[1];
  if (update == LastSent) return;
  LastSent = update;
  if (!WriteRows(1)) WriteLog(SmartieTxtPath() + u" File could Not been created");
}

int LCD::Update(const Text& screen) {
  if (Enable == 0 || SizeY == 0) return 0;
  if (SizeY < 1) SizeY = 1;
  if (TLanguage::RightAlign == 1 || TemplatesRead == 0) return 0;
  if (ShowType == 1) {
    UpdateNumber(screen);
    return 0;
  }

  Text name = Upper(screen);
  const bool forced = !screen.empty();
  if (!forced) {
    if (TConfig::GuiMode == u"Jukebox") name = u"JUKEBOX";
    // Later tests win: an active input hides the queue, and the queue hides the jukebox.
    if (TInterface::QueueShown == 1) name = u"QUEUE";
    if (TInput::Active == 1) name = u"INPUT";
  }
  const int count = std::min(SizeY, kMaxRows);
  Rows = {};
  for (int r = 1; r <= count; ++r) {
    // A jukebox message takes the left side of the last composed row in place of its template.
    const bool message = r == count && !TJukebox::Message.empty();
    const Text left = message ? TJukebox::Message : Parse(Templates.GetStr(TemplateKey(name, u".LEFT.", r), u""));
    Text right = Parse(Templates.GetStr(TemplateKey(name, u".RIGHT.", r), u""));
    // One blank must remain between the sides. On 20 columns, 12 + 1 + 7 fits, while a right side
    // of 8 is dropped.
    if (static_cast<int>(left.size() + 1 + right.size()) > SizeX) right.clear();
    Text row = left;
    if (static_cast<int>(row.size()) < SizeX) row.resize(static_cast<size_t>(SizeX), u' ');
    // The padded row is cut to 20 - 7 = 13 characters and the right side appended, which lines it
    // up with the edge.
    if (!right.empty()) row = row.substr(0, static_cast<size_t>(SizeX) - right.size()) + right;
    Rows[static_cast<size_t>(r)] = MarkLong(Trim(row));
  }
  if (SizeY > 3) {
    // An empty fourth row gets the idle line; if it is in use and nothing is queued, the third row
    // gives way instead.
    if (Rows[4].empty())
      Rows[4] = MarkLong(IdleText());
    else if (TQueue::List.empty())
      Rows[3] = MarkLong(IdleText());
  }

  const int64_t now = platform::GetClock().Millis();
  // A screen asked for by name is delivered even if its rows equal the last ones.
  if (forced) LastSent.clear();
  if (Enable == 2) {
    Reopen();
    const Text update = UpdateLCDString(OutputTemplate, &Rows);
    if (update == LastSent) return 0;
    LastSent = update;
    SendSerial(update);
    return 0;
  }
  // Leaves before LastSent is touched, so rows held back here are still written by a later call.
  if (!forced && now < NextFileWrite) return 0;
  // LCD Smartie reads every row of the display; those past the sixth stay empty.
  Text update;
  // Joined only to compare with LastSent; WriteRows writes the rows itself.
  for (int r = 1; r <= SizeY; ++r) update += RowText(r) + u"\r\n";
  if (update == LastSent) return 0;
  NextFileWrite = now + kFileWriteMillis;
  LastSent = update;
  if (!WriteRows(SizeY)) WriteLog(u"LCD: File could not been created");
  return 0;
}

// Repeats the initial values given in the class, so a changed default has to be changed in both
// places.
void LCD::ResetAll() {
  LastSent = {};
  Rows = {};
  Enable = 0;
  Spare59 = 0;
  SizeX = 0;
  SizeY = 0;
  Path = {};
  SizeByHand = 0;
  ShowType = 0;
  ComPort = 1;
  Spare118 = 1000;
  DeviceId = 89;
  DisplayIni = u"Siliconcraft SC4D Lite.ini";
  Port = {};
  Display = {};
  QueueOffset = 0;
  BlinkCount = 0;
  BlinkText = {};
  BlinkShown = {};
  Templates.Clear();
  Values.Clear();
  TemplatesRead = 0;
  OutputTemplate = {};
  SongsPerPage = 0;
  NextFileWrite = 0;
  PageTimer = 0;
  MarqueeSeen = {};
  MarqueeShown = {};
  MarqueeStep = 0;
}
