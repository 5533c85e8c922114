// The character display: templates, placeholders, the composed rows, the LCD Smartie text file and the
// bytes sent to a serial display (over a pseudo-terminal).

#include "frontend/outputs/LCD.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "core/TVar.h"
#include "core/Tcomm.h"
#include "frontend/screen/TCredits.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "platform/Clock.h"
#include "platform/posix/Serial.h"
#include "playback/TQueue.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;

// Gives each test a fresh folder, a fake clock and the few words the display needs. Nearly
// everything under test is static state, so the same reset runs on both sides of a test. Tests set
// the size and mode first, then call Init, feed values through Command and compose with Update.
class LCDTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetTouched();
    WriteLog(u" ");  // the first call only starts the log
    // The words go in after the reset, which would drop them. Init and Command build their texts
    // from them, for example "Queue page #", where the "#" becomes the page number.
    TLanguage::Words = std::make_unique<TVar>();
    TLanguage::Words->SetStr(u"main.welcome", u"Welcome");
    TLanguage::Words->SetStr(u"main.pleasewait", u"Please wait");
    TLanguage::Words->SetStr(u"main.credit", u"Credits");
    TLanguage::Words->SetStr(u"LCD.press", u"(press)");
    TLanguage::Words->SetStr(u"LCD.Queue", u"Queue page #");
  }
  void TearDown() override {
    ResetTouched();
    TempFolderTest::TearDown();
  }
  // Clears the display and each class it reads from, so that no queue entry, typed number or open
  // screen of one test shows up in another. GuiMode and the two containers are put back one by
  // one.
  static void ResetTouched() {
    LCD::ResetAll();
    TLanguage::Reset();
    TCredits::Reset();
    TJukebox::Reset();
    TInput::Reset();
    TInterface::Reset();
    TStatus::Reset();
    TConfig::GuiMode = u"Arcade";
    TMain::EnteredNumber.clear();
    TQueue::List.clear();
    Tcomm::Reset();
    TLog::Reset();
  }

  // A queue entry whose "QueueNr" status is album.track.
  static void Queue(const Text& album, const Text& track) {
    auto entry = std::make_shared<TPlayer>();
    entry->Info = std::make_shared<TInfo>();
    entry->Info->Tags = std::make_shared<TFileInfo>();
    entry->Info->Tags->AlbumNr = album;
    entry->Info->Tags->TrackNr = track;
    TQueue::List.push_back(entry);
  }

  // Enable 1 selects the text file as the display; the serial tests use 2. The size has to be set
  // before Init, which corrects it and derives the templates from it.
  static void FileDisplay(int x, int y) {
    LCD::Enable = 1;
    LCD::SizeX = x;
    LCD::SizeY = y;
  }

  platform::ScopedFakeClock clock_;
};

TEST_F(LCDTest, ParseFillsPlaceholdersAndLeavesNoDanglingSeparators) {
  LCD::Enable = 1;
  LCD::Command(u"NOW", u"Song A");
  // A value that is known but empty takes the " :: " beside it along, wherever it stands in the
  // template.
  LCD::Command(u"RANDOM", u"");
  LCD::Command(u"Title", u"  Waterloo (press) ");
  const struct {
    Text source;
    Text parsed;
  } cases[] = {
      {u"#NOW# :: #RANDOM#", u"Song A"},
      {u"#RANDOM# :: #NOW#", u"Song A"},
      {u"#NOW# :: #RANDOM# :: #RANDOM#", u"Song A"},
      {u"[#title#]", u"[Waterloo]"},  // keys in any case; the press hint is cut and the value trimmed
      {u"#MISSING#x", u"x"},
      {u"Now: #NOW# #tail", u"Now: Song A"},  // an unpaired "#" drops the rest
      {u"plain", u"plain"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.source));
    EXPECT_EQ(LCD::Parse(c.source), c.parsed);
  }
}

TEST_F(LCDTest, FillPadsAndCuts) {
  // The result is exactly as wide as asked: short text is padded with blanks on the right, long
  // text is cut, and a width of 0 leaves nothing.
  EXPECT_EQ(LCD::Fill(u"ab", 4), u"ab  ");
  EXPECT_EQ(LCD::Fill(u"abcdef", 4), u"abcd");
  EXPECT_EQ(LCD::Fill(u"ab", 0), u"");
}

TEST_F(LCDTest, OutputTemplatesBecomeBytes) {
  LCD::SizeX = 4;
  LCD::SizeY = 2;
  // #ID# puts this number out as a single byte: 89 is 0x59.
  LCD::DeviceId = 89;
  std::array<Text, 7> rows = {};
  // Rows count from 1. The third one is filled although SizeY is 2, to show that a row below the
  // display comes out empty.
  rows[1] = u"Hello";
  rows[2] = u"Row2";
  rows[3] = u"not shown";
  // A template is a list of fields separated by ".", and each byte becomes one character of the
  // result. "0x" introduces a hexadecimal number and a backslash a decimal one, so 0xFE and \254
  // give the same byte and \12 gives 0x0C. A numbered row is cut to the width of 4, while #LINE#
  // gives the first row whole. Since the point separates fields, #DOT# is the way to send one. A
  // malformed number stays as text.
  const struct {
    Text output;
    Text bytes;
  } cases[] = {
      {u"0xFE.0x58.#LINE1#", u"\u00fe\u0058Hell"},
      {u"0Xfe.\\254.\\12.x", u"\u00fe\u00fe\u000cx"},
      {u"#ID#.0x4A", u"\u0059\u004a"},
      {u"#LINE2#|#LINE3#|#LINE#", u"Row2||Hello"},
      {u"A#DOT#B", u"A.B"},
      {u"0x41..0x42", u"A"},  // an empty field ends the template
      {u"0xZZ.\\1x", u"0xZZ\\1x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.output));
    EXPECT_EQ(LCD::UpdateLCDString(c.output, &rows), c.bytes);
  }
  // Without rows a line placeholder yields nothing, and the fixed bytes around it remain.
  EXPECT_EQ(LCD::UpdateLCDString(u"0xFE.#LINE1#", nullptr), u"\u00fe");
}

TEST_F(LCDTest, LongRowsOfASerialDisplayTurnEverySeventhUpdate) {
  LCD::Enable = 2;
  LCD::SizeX = 4;
  LCD::SizeY = 1;
  std::array<Text, 7> rows = {};
  rows[1] = u"ABCDEF";
  // Six calls show the start of the text. The seventh moves it on by one character and the eighth
  // stays there, so the number of calls sets the pace, not the clock.
  for (int i = 1; i < 7; ++i) ASSERT_EQ(LCD::UpdateLCDString(u"#LINE1#", &rows), u"ABCD") << i;
  EXPECT_EQ(LCD::UpdateLCDString(u"#LINE1#", &rows), u"BCDE");
  EXPECT_EQ(LCD::UpdateLCDString(u"#LINE1#", &rows), u"BCDE");
  rows[1] = u"XYZ123";  // a new text starts from its beginning
  EXPECT_EQ(LCD::UpdateLCDString(u"#LINE1#", &rows), u"XYZ1");
}

TEST_F(LCDTest, DefaultTemplatesFollowTheDisplaySize) {
  TCredits::SongCost = 1;
  // Each queue row holds two songs and the first row is taken by the page title. Four rows
  // therefore give 3 * 2 = 6 songs per page, and two rows give 2. On two rows the welcome text and
  // the program name also have to share a line.
  const struct {
    int x, y;
    int songsPerPage;
    std::string lines;
  } cases[] = {
      {20, 4, 6,
       "STARTUP.LEFT.1=Welcome\r\nSTARTUP.LEFT.2=Arcovex\r\nSTARTUP.LEFT.4=Please wait\r\n"
       "INPUT.LEFT.1=#PROMPT#\r\nINPUT.LEFT.2=#OUTPUT#\r\nJUKEBOX.LEFT.1=#INPUT#\r\nJUKEBOX.RIGHT.1=#CREDITS#\r\n"
       "JUKEBOX.LEFT.2=#INFO#\r\nJUKEBOX.LEFT.3=#NOW# #RANDOM#\r\nJUKEBOX.LEFT.4=#TITLE#\r\n"
       "QUEUE.LEFT.1=#QUEUEOPTION#\r\n"
       "QUEUE.LEFT.2=#SONG1#\r\nQUEUE.RIGHT.2=#SONG2#\r\nQUEUE.LEFT.3=#SONG3#\r\nQUEUE.RIGHT.3=#SONG4#\r\n"
       "QUEUE.LEFT.4=#SONG5#\r\nQUEUE.RIGHT.4=#SONG6#\r\n"},
      {16, 2, 2,
       "STARTUP.LEFT.1=Welcome | Arcovex\r\nSTARTUP.LEFT.2=Please wait\r\n"
       "INPUT.LEFT.1=#PROMPT#\r\nINPUT.LEFT.2=#OUTPUT#\r\nJUKEBOX.LEFT.1=#INPUT#\r\nJUKEBOX.RIGHT.1=#CREDITS#\r\n"
       "JUKEBOX.LEFT.2=#INFO#\r\nQUEUE.LEFT.1=#QUEUEOPTION#\r\nQUEUE.LEFT.2=#SONG1# :: #SONG2#\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    FileDisplay(c.x, c.y);
    // Text left from before the start must be forgotten, or an equal first text could pass for one
    // already sent.
    LCD::LastSent = u"old";
    LCD::Init(0);
    EXPECT_EQ(ReadFile("LCDSmartie.ini"), c.lines);
    EXPECT_EQ(LCD::SongsPerPage, c.songsPerPage);
    EXPECT_EQ(LCD::LastSent, u"");
  }
}

TEST_F(LCDTest, InitSettlesTheSizeAndKeepsHandWrittenTemplates) {
  WriteFile("LCDSmartie.ini", "JUKEBOX.LEFT.1=mine\r\n");
  // The settings are reset for each case but the file stays, so the check after the loop covers
  // three starts that were told to keep it.
  const struct {
    int showType, x, y;
    int keep;
    int wantX, wantY;
  } cases[] = {
      {0, 0, 0, 1, 4, 4},   // no size: 4 rows, at least 4 columns
      {1, 20, 2, 1, 8, 2},  // the number display is at most 8 wide
      {0, 40, 6, 1, 40, 6},
  };
  for (const auto& c : cases) {
    LCD::ResetAll();
    LCD::ShowType = c.showType;
    FileDisplay(c.x, c.y);
    // A non-zero argument keeps the template file as it is; 0 writes the defaults for the current
    // size.
    LCD::Init(c.keep);
    EXPECT_EQ(LCD::SizeX, c.wantX);
    EXPECT_EQ(LCD::SizeY, c.wantY);
  }
  EXPECT_EQ(ReadFile("LCDSmartie.ini"), "JUKEBOX.LEFT.1=mine\r\n");
  // Templates are found in any case: the file has the key in capitals and the lookup uses small
  // letters.
  EXPECT_EQ(LCD::Templates.GetStr(u"jukebox.left.1", u""), u"mine");
}

TEST_F(LCDTest, JukeboxScreenIsWrittenToTheTextFile) {
  TCredits::SongCost = 1;
  TConfig::GuiMode = u"Jukebox";
  WriteFile("LCDSmartie.txt", "stale");
  FileDisplay(20, 4);
  LCD::Init(0);
  EXPECT_FALSE(Exists("LCDSmartie.txt"));  // an old file goes at the start

  // Keys are accepted in any case here as well. Input and credits share the first row, one at each
  // end: 8 characters, 7 blanks and 5 characters fill the width of 20.
  LCD::Command(u"input", u"Album 12");
  LCD::Command(u"CREDITS", u"Cr: 3");
  LCD::Command(u"INFO", u"A very long information text");
  LCD::Command(u"NOW", u"Now playing");
  Queue(u"1", u"1");
  LCD::Update(u"");
  EXPECT_EQ(ReadFile("LCDSmartie.txt"),
            "Album 12       Cr: 3\r\n"
            "A very long information text :: \r\n"  // longer than the width: it scrolls
            "Now playing\r\n"
            "Belmora :: Arcovex 0.1 by Arcovex developers :: \r\n");  // empty row 4 gets the idle text

  // Within 50 ms a change waits; afterwards it is written.
  LCD::Command(u"INFO", u"Short");
  // At 20 ms after the last write the old text has to be in the file still. The next step brings
  // the total to 60 ms, past the limit, and the held change goes out.
  clock_->Advance(20);
  LCD::Update(u"");
  EXPECT_NE(ReadFile("LCDSmartie.txt").find("information"), std::string::npos);
  clock_->Advance(40);
  LCD::Update(u"");
  EXPECT_NE(ReadFile("LCDSmartie.txt").find("Short\r\n"), std::string::npos);
}

TEST_F(LCDTest, EveryRowOfATallDisplayIsWrittenThosePastTheSixthEmpty) {
  // The row array handed to UpdateLCDString has 7 places counted from 1, so rows 7 and 8 have no
  // text of their own. The file still needs a line for each, or it would be shorter than the
  // display.
  FileDisplay(20, 8);
  LCD::Init(0);
  LCD::Command(u"INFO", u"Info");
  LCD::Update(u"startup");
  EXPECT_EQ(ReadFile("LCDSmartie.txt"),
            "Welcome\r\nArcovex\r\n\r\nBelmora :: Arcovex 0.1 by Arcovex developers :: \r\n\r\n\r\n\r\n"
            "\r\n");
}

TEST_F(LCDTest, ScreenChoiceAndRowRules) {
  // Lower-case keys serve the upper-case screens.
  WriteFile("LCDSmartie.ini",
            "; a comment\r\n"
            "jukebox.left.1=Jukebox\r\nqueue.left.1=Queue\r\ninput.left.1=Input\r\n"
            "startup.left.1=Hello\r\nstartup.right.1=far too long to fit\r\n"
            "jukebox.left.2=Two\r\njukebox.right.2=R\r\n");
  FileDisplay(16, 2);
  LCD::Init(1);
  // The order of precedence is a named screen, then an active input, then the queue, then the
  // jukebox. A message replaces the left text of the last row and leaves the right one: "Added!",
  // 9 blanks and "R" make 16. A right text that does not fit is left out whole, not cut.
  const struct {
    const char* name;
    Text gui;
    int queueShown, inputActive;
    Text screen, message;
    std::string file;
  } cases[] = {
      {"jukebox", u"Jukebox", 0, 0, u"", u"", "Jukebox\r\nTwo            R\r\n"},
      {"queue wins", u"Jukebox", 1, 0, u"", u"", "Queue\r\n\r\n"},
      {"input wins", u"Jukebox", 1, 1, u"", u"", "Input\r\n\r\n"},
      {"named screen", u"Jukebox", 1, 1, u"startup", u"", "Hello\r\n\r\n"},  // right side does not fit
      {"message on the last row", u"Jukebox", 0, 0, u"", u"Added!", "Jukebox\r\nAdded!         R\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TConfig::GuiMode = c.gui;
    TInterface::QueueShown = c.queueShown;
    TInput::Active = c.inputActive;
    TJukebox::Message = c.message;
    // Moves past the 50 ms for which a change is held back, so that each case is really written.
    clock_->Advance(100);
    LCD::Update(c.screen);
    EXPECT_EQ(ReadFile("LCDSmartie.txt"), c.file);
  }
}

TEST_F(LCDTest, QueueRowsPageThroughTheQueue) {
  FileDisplay(16, 2);
  LCD::Init(0);
  for (const Text track : {u"1", u"2", u"3"}) Queue(u"7", track);
  // With three songs and two to a page, the second page starts at the third song. Offsets count
  // from 0 and page titles from 1. The number in front of a song is its place in the queue plus
  // one, so the first song shows as 02.
  const struct {
    int offset;
    int wantOffset;
    Text song1, song2, option;
  } cases[] = {
      {0, 0, u"02:7.1", u"03:7.2", u"Queue page 1"},
      {1, 1, u"04:7.3", u"", u"Queue page 2"},
      {5, 1, u"04:7.3", u"", u"Queue page 2"},  // past the end: the last page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    LCD::QueueOffset = c.offset;
    // This command takes its text from the queue itself, so an empty value will do. It fills the
    // song placeholders and the page title, and pulls an offset past the end back to the last
    // page.
    LCD::Command(u"QUEUE", u"");
    EXPECT_EQ(LCD::QueueOffset, c.wantOffset);
    EXPECT_EQ(LCD::Parse(u"#SONG1#"), c.song1);
    EXPECT_EQ(LCD::Parse(u"#SONG2#"), c.song2);
    EXPECT_EQ(LCD::Parse(u"#QUEUEOPTION#"), c.option);
  }
  TInterface::QueueShown = 1;
  clock_->Advance(100);
  LCD::Update(u"");
  // The second song of the page is empty, so the " :: " between the two songs is gone as well.
  EXPECT_EQ(ReadFile("LCDSmartie.txt"), "Queue page 2\r\n04:7.3\r\n");
}

TEST_F(LCDTest, CreditsShrinkOnASmallDisplayWhenTheLineIsFull) {
  WriteFile("LCDSmartie.ini", "JUKEBOX.LEFT.1=#INPUT#\r\n");
  TCredits::Credits = 7;
  const struct {
    int y;
    Text input, credits, stored;
  } cases[] = {
      {2, u"Album 12", u"Credits: 7", u"C:7"},  // 8 + 2 > 16 - 10
      {2, u"Al", u"Credits: 7", u"Credits: 7"},  // 2 + 2 fits beside it
      {4, u"Album 12", u"Credits: 7", u"Credits: 7"},  // three rows or more leave it whole
  };
  for (const auto& c : cases) {
    FileDisplay(16, c.y);
    LCD::Init(1);
    // The input goes in first, because its length decides whether the credits are stored in their
    // short form.
    LCD::Command(u"INPUT", c.input);
    LCD::Command(u"CREDITS", c.credits);
    EXPECT_EQ(LCD::Parse(u"#CREDITS#"), c.stored);
  }
}

TEST_F(LCDTest, NothingIsComposedWithoutTemplatesOrForARightToLeftLanguage) {
  FileDisplay(16, 2);
  // Keeping the settings also means that no default file is created, so there is no template to
  // fill.
  LCD::Init(1);  // no "LCDSmartie.ini"
  LCD::Update(u"startup");
  EXPECT_FALSE(Exists("LCDSmartie.txt"));

  LCD::Init(0);
  TLanguage::RightAlign = 1;
  // With a right-to-left language the value is not even stored, which the last check shows once
  // the language is switched back.
  LCD::Command(u"INFO", u"hidden");
  LCD::Update(u"startup");
  EXPECT_FALSE(Exists("LCDSmartie.txt"));
  TLanguage::RightAlign = 0;
  EXPECT_EQ(LCD::Parse(u"#INFO#"), u"");
}

TEST_F(LCDTest, NumberDisplayShowsTheNumberTheCreditsOrTheBlink) {
  LCD::ShowType = 1;
  FileDisplay(20, 1);
  LCD::Init(0);
  // A blink in progress takes the place of the typed number, and in its gaps the credits appear.
  // With a song cost of 0 there are no credits to show, so the idle display is blank, as it is at
  // shutdown. The width of 20 is reduced to 8, and each text is padded to it.
  const struct {
    const char* name;
    int cost, credits, blink;
    Text entered, shown, screen;
    std::string file;
  } cases[] = {
      {"typed number", 1, 3, 0, u"123", u"", u"", "123     \r\n"},
      {"credits when idle", 1, 3, 0, u"", u"", u"", "3       \r\n"},
      {"free mode idle", 0, 3, 0, u"", u"", u"", "        \r\n"},
      {"blinking text", 1, 3, 2, u"123", u"45", u"", "45      \r\n"},
      {"blink gap shows credits", 1, 3, 2, u"123", u"", u"", "3       \r\n"},
      {"shutdown", 1, 3, 0, u"123", u"", u"shutdown", "        \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCredits::SongCost = static_cast<uint8_t>(c.cost);
    TCredits::Credits = c.credits;
    LCD::BlinkCount = c.blink;
    LCD::BlinkShown = c.shown;
    TMain::EnteredNumber = c.entered;
    // The clock stands still between the cases and every change is written all the same, so the 50
    // ms delay of the text display does not apply here.
    LCD::Update(c.screen);
    EXPECT_EQ(ReadFile("LCDSmartie.txt"), c.file);
  }
}

TEST_F(LCDTest, AFileThatCannotBeWrittenIsLogged) {
  FileDisplay(16, 2);
  // The folder does not exist, so opening the text file fails. Update has to report that in the
  // log and return normally.
  LCD::Path = u"missing-folder";
  LCD::Init(0);
  LCD::Update(u"startup");
  EXPECT_FALSE(Exists("missing-folder/LCDSmartie.txt"));
  EXPECT_NE(ReadFile("Arcovex.log").find("LCD: File could not been created"), std::string::npos);
}

// Puts a pseudo-terminal in the place of serial port 3, so that a test can read back the exact
// bytes sent. The size set here differs from the 16 x 2 of the display file, which shows whose
// size wins. Tests may still change the settings, since Init is left to them.
class LCDSerialTest : public LCDTest {
 protected:
  void SetUp() override {
    LCDTest::SetUp();
    ASSERT_TRUE(pty_.IsOpen());
    Tcomm::DevicePaths[3] = pty_.DevicePath();
    LCD::Enable = 2;
    LCD::ComPort = 3;
    LCD::SizeX = 40;
    LCD::SizeY = 4;
    LCD::DeviceId = 0x42;
    LCD::DisplayIni = u"Small.ini";
    WriteFile("LCDMatrix/Small.ini",
              "info=First line#NEWLINE#Second line\r\nlcd.x=16\r\nlcd.y=2\r\ninit=0xFE.0x58\r\n"
              "output=0xFE.0x48.#LINE1#.0xFE.#ID#.#LINE2#\r\nscreensaver.on=0xFE.#ID#.\\070\r\n");
  }

  platform::PtyPair pty_;
};

TEST_F(LCDSerialTest, TheDisplayFileSetsSizeInitAndOutput) {
  LCD::Init(0);
  ASSERT_TRUE(LCD::Port && LCD::Port->stream);
  // The init bytes are read off before anything else is checked, or they would stand in front of
  // the next expected output.
  EXPECT_EQ(pty_.Read(2), "\xfe\x58"s);
  EXPECT_EQ(LCD::SizeX, 16);
  EXPECT_EQ(LCD::SizeY, 2);
  EXPECT_NE(ReadFile("Arcovex.log").find("The Matrix on Serial 3 is open"), std::string::npos);
  // The chosen display's note, one line of it a message.
  ASSERT_EQ(TStatus::Messages.size(), 2u);
  EXPECT_EQ(TStatus::Messages[0]->Txt1, u"Arcovex 0.1");
  EXPECT_EQ(TStatus::Messages[0]->Txt2, u"First line");
  EXPECT_EQ(TStatus::Messages[1]->Txt1, u"Arcovex 0.1");
  EXPECT_EQ(TStatus::Messages[1]->Txt2, u"Second line");

  // A restart that keeps the settings shows no note.
  TStatus::Reset();
  // The port is set up again even when the settings are kept, so the init bytes arrive a second
  // time.
  LCD::Init(1);
  EXPECT_TRUE(TStatus::Messages.empty());
  EXPECT_EQ(pty_.Read(2), "\xfe\x58"s);

  // Another display chosen on the panel: its own note, not the one of the display before.
  LCD::DisplayIni = u"Other.ini";
  WriteFile("LCDMatrix/Other.ini", "info=Set jumper 3\r\nlcd.x=16\r\nlcd.y=2\r\ninit=0xFE.0x58\r\n"
                                   "output=0xFE.0x48.#LINE1#.0xFE.#ID#.#LINE2#\r\nscreensaver.on=0xFE.#ID#.\\070\r\n");
  LCD::Init(0);
  ASSERT_EQ(TStatus::Messages.size(), 1u);
  EXPECT_EQ(TStatus::Messages[0]->Txt2, u"Set jumper 3");
  EXPECT_EQ(pty_.Read(2), "\xfe\x58"s);

  LCD::Update(u"startup");
  // The parts are two command bytes, the first row cut from 17 to 16 characters, two more command
  // bytes and the 11 characters of the second row, which gets no padding.
  EXPECT_EQ(pty_.Read(2 + 16 + 2 + 11), "\xfe\x48Welcome | Arcove\xfe\x42Please wait"s);
  EXPECT_EQ(LCD::LastSent, u"\u00fe\u0048Welcome | Arcove\u00fe\u0042Please wait");
  LCD::Update(u"startup");  // a named screen is sent again even when unchanged
  EXPECT_EQ(pty_.Read(2 + 16 + 2 + 11), "\xfe\x48Welcome | Arcove\xfe\x42Please wait"s);

  LCD::Send(LCD::Display->GetStr(u"screensaver.on", u""));
  // The number after the backslash is decimal even with a leading zero: \070 is 70, or 0x46, not
  // an octal value.
  EXPECT_EQ(pty_.Read(3), "\xfe\x42\x46"s);
}

TEST_F(LCDSerialTest, SizesByHandAndTheTestDisplayAreKept) {
  // The size set by hand outranks the one in the display file, so 40 x 4 stays although the file
  // says 16 x 2.
  LCD::SizeByHand = 1;
  LCD::DisplayIni = u"Test.ini";
  WriteFile("LCDMatrix/Test.ini", "lcd.x=16\r\nlcd.y=2\r\noutput=#LINE1#\r\n");
  LCD::Init(0);
  EXPECT_EQ(LCD::SizeX, 40);
  EXPECT_EQ(LCD::SizeY, 4);
  LCD::Update(u"startup");
  // The first row is "Welcome" alone, as the templates for four rows have it; two rows would have
  // joined the program name to it.
  EXPECT_EQ(LCD::LastSent, u"Welcome");  // built for the diagnostic line, never sent
  LCD::Send(u"0x41");
  // This display file has no init line, so the first byte on the port must be the one from Send.
  // Anything sent by Update would be read here instead.
  EXPECT_EQ(pty_.Read(1), "A");  // nothing came before it
}

TEST_F(LCDSerialTest, AMissingPortIsLoggedAndNothingIsSent) {
  Tcomm::DevicePaths[3] = u"/nonexistent/tty";
  LCD::Init(0);
  // The port object exists even when opening failed, only its stream is empty. Update and Send
  // have to cope with that state.
  EXPECT_FALSE(LCD::Port->stream);
  EXPECT_NE(ReadFile("Arcovex.log").find("The Matrix on Serial 3 could not been open"), std::string::npos);
  LCD::Update(u"startup");
  LCD::Send(u"0x41");
  // The display file is read whether or not the port could be opened.
  EXPECT_EQ(LCD::OutputTemplate, u"0xFE.0x48.#LINE1#.0xFE.#ID#.#LINE2#");
}

TEST_F(LCDSerialTest, NumberDisplayRetriesTheDisplayFileAndSendsChangesOnly) {
  LCD::ShowType = 1;
  LCD::DisplayIni = u"Late.ini";  // not there at the start
  LCD::Init(0);
  ASSERT_TRUE(LCD::Port->stream);
  // Dropping the port leaves Update to open it again as well as to read the display file, which
  // exists only from the next line on.
  LCD::Port.reset();
  WriteFile("LCDMatrix/Late.ini", "output=#LINE#\r\n");
  TMain::EnteredNumber = u"42";
  LCD::Update(u"");
  EXPECT_EQ(LCD::OutputTemplate, u"#LINE#");
  // The number display is limited to 8 columns, although the fixture asks for 40, and the number
  // is padded to that width. The blanks also wipe out what a longer number left behind.
  EXPECT_EQ(pty_.Read(8), "42      ");
  EXPECT_EQ(LCD::LastSent, u"42      ");

  TMain::EnteredNumber = u"421";
  LCD::Update(u"");
  EXPECT_EQ(pty_.Read(8), "421     ");
}

}  // namespace
