// The command-line editor: real key events edit the field and press "DONE" or cancel, what it stores for
// the event, and what it draws.

#include "frontend/entry/TCommandLineEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/TControllers.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"
#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "tests/frontend/main/TMainFixture.h"

namespace {

// One key: its SDL name and the text it types ("" for none).
struct Stroke {
  const char* key;
  // Kept apart from the key because the platform reports a key press and the text it produces as
  // separate events.
  std::string typed;
};

// The strokes that type a text, each character on a letter key (the key does not decide what it types).
std::vector<Stroke> Typing(const std::string& text) {
  // Works byte by byte, so the text has to be plain ASCII. Using "S" also puts a bound key behind
  // each letter: if the editor let one through, an action would be left pending.
  std::vector<Stroke> strokes;
  for (const char c : text) strokes.push_back({c == ' ' ? "Space" : "S", std::string(1, c)});
  return strokes;
}

// Joins stroke lists in the order they are pressed, so a case reads from left to right.
std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Stroke> kTab = {{"Tab", ""}};
const std::vector<Stroke> kReturn = {{"Return", ""}};
const std::vector<Stroke> kEscape = {{"Escape", ""}};
const std::vector<Stroke> kBackspace = {{"Backspace", ""}};

// Runs the editor inside the real main loop with injected events. Window, bindings, applications
// and editor are static, so Clean runs before and after each test.
class EditorTest : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    Clean();
    clock_->SetMillis(10000);
    TPaint::setTimer();
    // The cabinet's bindings: "S" skips a song, the space bar is an action button.
    TControllers::Init();
    // The window must exist before Edit runs, because key events are addressed to its id.
    TMain::setWindow(1);
    Applications::Add(u"/opt/mame/mame");
    // Connects the applications to the editor: Applications::Config reaches it through this hook.
    Applications::EditorHook = TCommandLineEditor::Edit;
  }
  void TearDown() override {
    Clean();
    TMainFixture::TearDown();
  }
  static void Clean() {
    TCommandLineEditor::Reset();
    Applications::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
  }

  // Opens the editor of the event through the application and hands it the strokes as real key events;
  // Escape after 400 passes, so that a stuck editor still ends. Records the actions left pending.
  void Edit(const Text& event, const std::vector<Stroke>& strokes) {
    // Leaves only this helper when it fails, not the calling test; an ASSERT also requires the
    // function to return void.
    ASSERT_TRUE(TMain::Window);
    // Events left over from an earlier case would otherwise be read by the editor as its own.
    platform::DropPendingEvents();
    const int window = TMain::Window->Id();
    int pass = 0;
    pending_.clear();
    // Applications::Config does not return until the editor closes, so everything done meanwhile
    // has to happen in this hook, once per pass of the loop.
    TMain::PassHook = [&] {
      clock_->Advance(5);
      // The strokes are sent on the first pass, when the editor is already open and receives them.
      if (pass == 0) {
        opened_ = TCommandLineEditor::Active == 1 && platform::TextInputOn();
        for (const Stroke& s : strokes) {
          // Press, text, release is the order in which a keyboard delivers them.
          platform::InjectKey(window, platform::ScancodeNamed(s.key), true);
          if (!s.typed.empty()) platform::InjectText(window, s.typed);
          platform::InjectKey(window, platform::ScancodeNamed(s.key), false);
        }
      }
      for (const auto& e : TControllers::Pending) pending_.push_back(ToUtf8(e->sAction));
      // Only a stuck editor gets this far. The count then ends above 400, so the check on passes_
      // fails instead of the test hanging.
      if (++pass > 400) TCommandLineEditor::Key(27, u"");
    };
    Applications::Config(event);
    // The hook refers to local variables of this function and must be gone before they are.
    TMain::PassHook = nullptr;
    passes_ = pass;
  }

  platform::ScopedFakeClock clock_;
  bool opened_ = false;
  int passes_ = 0;
  // Collected over all passes, so an action that is consumed before the editor closes is still
  // seen.
  std::vector<std::string> pending_;
};

// The cursor starts at the end of the line. In the second case "abd" becomes "abcd" after Left and
// c, "bcd" after Home and Delete, "bc" after End and Backspace, and "bcx" after x. The first
// Return then moves to DONE and the second presses it.
TEST_F(EditorTest, KeysEditTheLineAndDoneStoresItOrRemovesAnEmptyOneAndEscapeChangesNothing) {
  struct Case {
    const char* what;
    // Null and an empty line differ: without an entry, Get answers "%".
    const char16_t* before;  // nullptr: no entry for the event
    std::vector<Stroke> strokes;
    const char16_t* shown;   // the panel's command line afterwards; "%" without an entry
    bool cancelled;
  };
  // The space that presses DONE also arrives as typed text and must not end up in the line. In the
  // first Escape case the field holds "ol" when it is cancelled, so storing it by mistake would
  // show.
  const std::vector<Case> cases = {
      {"typing into an empty field, Tab to DONE, Return", nullptr,
       Typing("-rompath roms #FILE#") + kTab + kReturn, u"-rompath roms #FILE#", false},
      {"the cursor keys edit at the cursor", u"abd",
       std::vector<Stroke>{{"Left", ""}} + Typing("c") + std::vector<Stroke>{{"Home", ""}, {"Delete", ""}} +
           std::vector<Stroke>{{"End", ""}} + kBackspace + Typing("x") + kReturn + kReturn,
       u"bcx", false},
      {"Return in the field only moves to DONE; Up goes back; Space presses DONE", u"a",
       kReturn + std::vector<Stroke>{{"Up", ""}} + Typing("b") + std::vector<Stroke>{{"Down", ""}, {"Space", " "}},
       u"ab", false},
      {"typing while DONE has the focus changes nothing", u"a", kTab + Typing("zz") + kReturn, u"a", false},
      {"DONE with the line erased removes the entry", u"old", kBackspace + kBackspace + kBackspace + kTab + kReturn,
       u"%", false},
      {"DONE with an empty field and no entry leaves none", nullptr, kTab + kReturn, u"%", false},
      {"Escape keeps the line as it was", u"old", Typing("zz") + kBackspace + kBackspace + kBackspace + kEscape,
       u"old", true},
      {"Escape without an entry adds none", nullptr, Typing("x") + kEscape, u"%", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& app = *Applications::List[0];
    // All cases share one application, so its entries are cleared and "Quit" is set again as a
    // witness that other events are left alone.
    app.Commands.clear();
    app.Set(u"Quit", u"bye");
    if (c.before) app.Set(u"GameStart Mame", c.before);
    Edit(u"GameStart Mame", c.strokes);
    EXPECT_TRUE(opened_) << "open, with the keyboard typing";
    EXPECT_LT(passes_, 400) << "the editor did not end by its keys";
    EXPECT_EQ(Applications::Get(u"Command", u"GameStart Mame"), c.shown);
    // "Quit" counts as one entry and the edited event as the second, so a removed line must leave
    // no empty entry behind.
    EXPECT_EQ(app.Commands.size(), Text(c.shown) == u"%" ? 1u : 2u);
    EXPECT_EQ(Applications::Get(u"Command", u"Quit"), u"bye") << "the other events stay";
    // The message is evaluated only if the check fails, that is, when there is a first element to
    // show.
    EXPECT_TRUE(pending_.empty()) << "a key reached the bindings: " << pending_.front();
    EXPECT_EQ(TCommandLineEditor::Active, 0);
    EXPECT_FALSE(platform::TextInputOn());
    EXPECT_TRUE(Logged(c.cancelled ? "Editor cancelled" : "Editor DONE: " + ToUtf8(Text(c.shown) == u"%" ? u"" : c.shown)));
  }
  EXPECT_TRUE(Logged("Editor: Arcovex :: mame :: GameStart Mame  (Arcovex by its team)"));
}

// Follows the whole way from the panel: selecting the item opens the editor, DONE stores the line,
// the panel shows it, and Save writes it out.
TEST_F(EditorTest, ThePanelOpensTheEditorAndDoneReachesTheSettingsFile) {
  TConfig::Open = 1;
  TConfig::Page = u"Applications";
  // Fills the captions and LastItem for the page, which the search below depends on.
  TConfig::Check();
  int item = -1;
  for (int i = 0; i < TConfig::LastItem; ++i)
    if (TConfig::Captions[i] == u"Normal") item = i;
  // Must stop the test, because item is used as an array index from here on.
  ASSERT_GE(item, 0);
  TConfig::Selected = item;
  // The panel takes no key while the editor is open: Select is handed in once.
  bool selected = false;
  const int window = TMain::Window->Id();
  int pass = 0;
  TMain::PassHook = [&] {
    clock_->Advance(5);
    if (pass == 0) {
      for (const Stroke& s : Typing("--lib #LIBRARY#") + kReturn + kReturn) {
        platform::InjectKey(window, platform::ScancodeNamed(s.key), true);
        if (!s.typed.empty()) platform::InjectText(window, s.typed);
        platform::InjectKey(window, platform::ScancodeNamed(s.key), false);
      }
    }
    // Called on each pass while the editor is open: it has to return 0 and leave the selection
    // where it is.
    EXPECT_EQ(TConfig::Run(u"Select"), 0);
    // Remembers a move from one pass even if a later pass would move the selection back.
    selected = selected || TConfig::Selected != item;
    if (++pass > 400) TCommandLineEditor::Key(27, u"");
  };
  // Blocks until the editor closes, so the hook has to be in place beforehand.
  TConfig::Do(u"Select");
  TMain::PassHook = nullptr;
  // Rebuilds the page, so that its help text shows the line just stored.
  TConfig::Check();
  EXPECT_LT(pass, 400);
  EXPECT_FALSE(selected) << "the panel moved under the editor";
  EXPECT_EQ(TConfig::Help[item][0], u"Command Line: --lib #LIBRARY#");

  std::filesystem::create_directories("data");
  TConfig::Save();
  const std::string saved = ReadFile("data/config.dat");
  // Leading and trailing line ends are part of the search, so whole lines have to match, with the
  // command line directly after its event name.
  EXPECT_NE(saved.find("\r\nmame\r\n/opt/mame|0\r\nmame\r\n1\r\nNormal\r\n--lib #LIBRARY#\r\n"), std::string::npos);
}

// Paints the editor on the recording canvas without a window or loop; a test fills the editor's
// static fields itself, and they are reset before the fixture is taken down.
class EditorPaint : public ArcadePaintFixture {
 protected:
  void TearDown() override {
    TCommandLineEditor::Reset();
    ArcadePaintFixture::TearDown();
  }
};

TEST_F(EditorPaint, TheWindowShowsTheLabelledLineTheHelpPanelAndDoneInsideIt) {
  TCommandLineEditor::Active = 1;
  TCommandLineEditor::Shown.Title = u"Arcovex :: mame :: GameStart System";
  TCommandLineEditor::Shown.Help = Applications_Apps::HelpText(u"GameStart System");
  TCommandLineEditor::Line = u"-rom #ROMNAME#";
  // Puts the cursor in the middle of the line, which must still be drawn as one string.
  TCommandLineEditor::Cursor = 3;
  TCommandLineEditor::Paint();

  // A 550 x 300 window centred on the 640 x 480 canvas, its title bar above it.
  const auto inside = [](const PaintRect& r, const PaintRect& box) {
    // Touching the edges counts as inside.
    return r.X1 >= box.X1 && r.X2 <= box.X2 && r.Y1 >= box.Y1 && r.Y2 <= box.Y2;
  };
  for (const char* text : {"Arcovex :: mame :: GameStart System", "Command Line:", "-rom #ROMNAME#", "Help:", "DONE"}) {
    SCOPED_TRACE(text);
    const auto calls = StringsOf(text);
    ASSERT_EQ(calls.size(), 1u);
    // The window starts at (640 - 550) / 2 = 45 and (480 - 300) / 2 = 90 and ends at 595 and 390;
    // the top of 68 adds 22 pixels for the title bar.
    EXPECT_TRUE(inside(Covered(calls[0]), {45, 68, 595, 390}));
  }
  // The offsets 235 and 315 lie evenly about the middle of the 550 wide window, 275.
  EXPECT_TRUE(inside(Covered(StringsOf("DONE")[0]), {45 + 235, 90 + 230, 45 + 315, 90 + 255}));
  EXPECT_TRUE(inside(Covered(StringsOf("-rom #ROMNAME#")[0]), {45 + 120, 90 + 10, 45 + 520, 90 + 32}));
  EXPECT_LT(Covered(StringsOf("Command Line:")[0]).X2, 45 + 120) << "the label ends before the field";
  EXPECT_GE(Covered(StringsOf("Command Line:")[0]).X1, 45 + 5);

  // Every event's help is drawn whole, in lines inside the help panel, its placeholders among them.
  const struct Case {
    const char16_t* event;
    std::vector<std::string> shown;  // texts found among the lines drawn
  } cases[] = {
      {u"GameStart System", {"#ROMNAME# :", "#SYSTEMNAME# :", "#SHORTNAME# : Short System name",
                             "Atari 2600 -> atari2600"}},
      {u"GameStart Mame", {"#FILE# : Filename with extension+", "#TITLE# :", "#COMPANY# :", "#BUTTONS# :",
                           "#JOYSTICK# :", "#VERTICAL# :", "#PLAYERS# : Number of Players"}},
      {u"GameStart PC", {"#TITLE# : Full titlename", "#FILE# : Filename", "#COMPANY# : Company/Artist line"}},
      {u"Normal", {"#LIBRARY# : Library name (all speciel chars removed)"}},
      {u"Quit", {"No speciel commands sent on this event"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.event));
    // Each event is painted from a clean record, or the lines of the previous help would be
    // collected as well.
    canvas_->Calls.clear();
    TCommandLineEditor::Shown.Help = Applications_Apps::HelpText(c.event);
    TCommandLineEditor::Paint();
    std::string drawn;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::String)) {
      const PaintRect r = Covered(call);
      // Title, label and field lie above this limit and the button below the next one, so only
      // help lines are collected.
      if (r.Y1 < 90 + 55) continue;    // above the panel's lines
      if (r.Y1 >= 90 + 210) continue;  // the button
      EXPECT_TRUE(inside(r, {45 + 10, 90 + 50, 45 + 535, 90 + 210})) << ToUtf8(call.Text);
      // The single space stands for the line break, so a phrase wrapped at a space can still be
      // found in the joined text.
      drawn += ToUtf8(Trim(call.Text)) + " ";
    }
    std::string words;
    // Carriage returns separate the lines of the help text; the cast to char relies on the text
    // being ASCII.
    for (const char16_t ch : TCommandLineEditor::Shown.Help) words += ch == u'\r' ? ' ' : static_cast<char>(ch);
    // Wrapping and trimming change the spaces but nothing else. With all spaces removed, equality
    // proves that no character is lost, repeated or drawn out of order.
    const auto squeezed = [](const std::string& text) {
      std::string out;
      for (const char ch : text)
        if (ch != ' ') out += ch;
      return out;
    };
    EXPECT_EQ(squeezed(drawn), squeezed(words));
    for (const std::string& text : c.shown) EXPECT_NE(drawn.find(text), std::string::npos) << text;
  }
}

}  // namespace
