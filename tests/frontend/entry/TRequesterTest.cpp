// The drawn folder and file requesters: walking folders with the panel's keys, choosing, cancelling,
// what they draw, and the whole road from real key events in a window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/RequestFile.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TMode.h"
#include "frontend/entry/TRequester.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"
#include "resources/Embedded.h"
#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "tests/frontend/main/TMainFixture.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Works on real files: the folders are created by relative names and read back through folder_, so
// the base fixture has to make the test folder the current one.
class Requester : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    Clean();
    clock_->SetMillis(10000);
    TPaint::setTimer();
    // The mixed case is deliberate input for the sorting: "queen2" has to come after "Queen" and
    // not be set apart by its small letter.
    for (const char* folder : {"music/Abba/Gold", "music/Queen/Live", "music/queen2"}) fs::create_directories(folder);
    for (const char* file : {"music/Abba/a.mp3", "music/Abba/b.OGG", "music/Abba/notes.txt"}) WriteFile(file, "x");
    // TFiles passes its questions to the object held here. It is installed after Clean, which
    // resets TFiles.
    TFiles::Requester = std::make_shared<TRequester>();
  }
  void TearDown() override {
    Clean();
    TMainFixture::TearDown();
  }
  static void Clean() {
    TRequester::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
    TFiles::Reset();
  }

  // Runs a requester; the keys are handed over one per pass, then "Hide" so that a broken walk still ends.
  template <typename Ask>
  auto Walk(std::vector<const char16_t*> keys, Ask ask) {
    // The hook refers to this index and to the keys, both local to the call, so it is removed
    // again before the function returns.
    size_t at = 0;
    TMain::PassHook = [&] {
      clock_->Advance(34);
      if (at < keys.size()) {
        // The rows are noted before the key is run, so shown_[0] is the opening state and
        // shown_[3] is the state after three keys. Passes beyond the listed keys note nothing.
        shown_.push_back(Shown());
        TRequester::Run(keys[at++]);
      } else {
        TRequester::Run(u"Hide");
      }
    };
    const auto answer = ask();
    TMain::PassHook = nullptr;
    return answer;
  }
  // The rows of the folder shown, the selected one marked.
  static std::string Shown() {
    // The selected row gets an extra pair of brackets. The row for using the folder has brackets
    // in its own caption, which is why it appears with two pairs when selected.
    std::string rows;
    for (int i = 0; i < static_cast<int>(TRequester::Rows.size()); ++i)
      rows += (i == TRequester::Selected ? "[" : "") + ToUtf8(TRequester::Rows[i].Caption) +
              (i == TRequester::Selected ? "]" : "") + " ";
    return rows;
  }
  Text Music() const { return FromUtf8((folder_ / "music").string()); }

  platform::ScopedFakeClock clock_;
  Strings shown_;
};

TEST_F(Requester, KeysWalkIntoAFolderAndChooseIt) {
  // Three times Down reaches queen2, Up returns to Queen and Select enters it. Inside, Down and Up
  // end on the use row again, where the last Select chooses the folder.
  const Text answer = Walk({u"Down", u"Down", u"Down", u"Up", u"Select", u"Down", u"Up", u"Select"},
                           [&] { return TFiles::Request_Dir(u"Select your folder", Music() + u"/"); });
  // The start path ends in a slash, but the answer has none.
  EXPECT_EQ(answer, Music() + u"/Queen");
  ASSERT_GE(shown_.size(), 6u);
  EXPECT_EQ(shown_[0], "[[Use this folder]] Abba/ Queen/ queen2/ ") << "folders sorted, the use row first";
  EXPECT_EQ(shown_[3], "[Use this folder] Abba/ Queen/ [queen2/] ") << "the last row stops the move";
  EXPECT_EQ(shown_[5], "[[Use this folder]] Live/ ") << "inside the folder";
  EXPECT_EQ(TRequester::Active, 0);
  EXPECT_TRUE(Logged("Requester chose " + ToUtf8(Music()) + "/Queen"));
}

// Going up selects the folder just left. In the third case Down and Select enter Abba, two Parents
// climb to the test folder with music selected, and two Selects enter music and choose it.
TEST_F(Requester, ParentGoesUpAndCancelsAtTheRootAndHideCancels) {
  const struct Case {
    const char* what;
    std::vector<const char16_t*> keys;
    std::string answer;  // below the test folder; "-" cancelled
  } cases[] = {
      {"Hide", {u"Down", u"Hide"}, "-"},
      {"Parent then use", {u"Parent", u"Up", u"Select"}, ""},
      {"Parent keeps the folder left selected", {u"Down", u"Select", u"Parent", u"Parent", u"Select", u"Select"},
       "/music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Text answer = Walk(c.keys, [&] { return TFiles::Request_Dir(u"Pick", Music()); });
    EXPECT_EQ(ToUtf8(answer), c.answer == "-" ? "" : folder_.string() + c.answer);
  }
  // Up to the root, where Parent cancels.
  std::vector<const char16_t*> ups(40, u"Parent");
  // Forty steps are meant to exceed the depth of the test folder, so the walk gets to the root;
  // the next Parent there cancels and gives an empty answer.
  EXPECT_EQ(Walk(ups, [&] { return TFiles::Request_Dir(u"Pick", Music()); }), u"");
  EXPECT_TRUE(Logged("Requester cancelled"));
}

TEST_F(Requester, TheFileRequesterListsFoldersThenTheWantedFiles) {
  // The start file x.mp3 does not exist, yet its folder is opened. The filter takes "mp3" and
  // "*.ogg" alike and ignores case, so b.OGG is listed and notes.txt is not; there is no use row.
  const Text answer = Walk({u"Down", u"Down", u"Select"}, [&] {
    return TFiles::Request_File(u"Pick a song", u"mp3;*.ogg", Music() + u"/Abba/x.mp3");
  });
  EXPECT_EQ(shown_[0], "[Gold/] a.mp3 b.OGG ") << "opened at the start file's folder, only the wanted kinds";
  EXPECT_EQ(answer, Music() + u"/Abba/b.OGG");
}

TEST_F(Requester, TheExecutableFilterTakesFilesWithTheirExecuteBit) {
  WriteFile("tools/run", "#!/bin/sh\n");
  WriteFile("tools/readme", "x");
  WriteFile("tools/setup.exe", "x");
  // Adds the bit to the permissions already there. The file has no extension, so only this bit
  // gets it listed, while setup.exe is listed by its extension and readme has neither.
  fs::permissions(folder_ / "tools" / "run", fs::perms::owner_exec, fs::perm_options::add);
  const Text answer = Walk({u"Select"}, [&] {
    return TFiles::Request_File(u"Select Utility", u"exe", FromUtf8((folder_ / "tools").string()));
  });
  EXPECT_EQ(shown_[0], "[run] setup.exe ");
  EXPECT_EQ(answer, FromUtf8((folder_ / "tools" / "run").string()));
}

// A filter is a list of kinds parted by semicolons, each a label, a colon and its extensions
// parted by commas. The labels select nothing: "Executable:exe;Batch Files:bat" finds start.bat by
// its extension, and "*.*" lists every file here.
TEST_F(Requester, NamedKindsOfFileAreListed) {
  WriteFile("kinds/cover.JPG", "x");
  WriteFile("kinds/logo.png", "x");
  WriteFile("kinds/start.bat", "x");
  WriteFile("kinds/list.xml", "x");
  WriteFile("kinds/notes.txt", "x");
  const struct Case {
    const char16_t* filter;
    std::string shown;
  } cases[] = {
      {u"Image Files:png,jpg,bmp;", "[cover.JPG] logo.png "},
      {u"Executable:exe;Batch Files:bat", "[start.bat] "},
      {u"Xml Files:xml", "[list.xml] "},
      {u"All Files:*.*", "[cover.JPG] list.xml logo.png notes.txt start.bat "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.filter));
    // Walk appends to the rows noted before, so they are cleared to make index 0 the opening state
    // of this case.
    shown_.clear();
    // One key is needed even to look at the list, because rows are noted only for listed keys.
    Walk({u"Hide"}, [&] { return TFiles::Request_File(u"Pick", c.filter, FromUtf8((folder_ / "kinds").string())); });
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_[0], c.shown);
  }
}

// The libraries' file requester and yes/no question reach the drawn requester when they have none of their
// own: "No" is selected first, and leaving the question answers no.
TEST_F(Requester, TheLibrariesQuestionsAreDrawnWithNoSelectedFirst) {
  const struct Case {
    const char* what;
    std::vector<const char16_t*> keys;
    bool yes;
  } cases[] = {
      {"Select on the first answer", {u"Select"}, false},
      {"Up to Yes", {u"Up", u"Select"}, true},
      {"Down stays on No", {u"Up", u"Down", u"Down", u"Select"}, false},
      {"Parent", {u"Up", u"Parent"}, false},
      {"Hide", {u"Up", u"Hide"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    // Only a Select on Yes gives true. Parent and Hide leave the question and answer no, even with
    // Yes selected.
    EXPECT_EQ(Walk(c.keys, [] { return TRequestConfirm::Confirm(u"Are you sure?"); }), c.yes);
    EXPECT_EQ(shown_[0], "Yes [No] ");
    EXPECT_EQ(TRequester::Active, 0);
  }
  EXPECT_TRUE(Logged("Requester: Are you sure?"));
  EXPECT_TRUE(Logged("Requester chose Yes"));

  WriteFile("mame/mame64", "#!/bin/sh\n");
  // The exe kind takes mame64 by its execute bit, although it has no extension; readme has neither
  // and stays out of the list.
  fs::permissions(folder_ / "mame" / "mame64", fs::perms::owner_exec, fs::perm_options::add);
  WriteFile("mame/start.bat", "x");
  WriteFile("mame/readme", "x");
  const Text mame = FromUtf8((folder_ / "mame").string());
  shown_.clear();
  // The libraries' call goes through TRequestFile and not TFiles, but must end in the same drawn
  // list: Down moves from mame64 to start.bat.
  const Text chosen = Walk({u"Down", u"Select"}, [&] {
    return TRequestFile::Request(u"Select your mame exe or bat", u"Executable:exe;Batch Files:bat", mame + u"/");
  });
  EXPECT_EQ(shown_[0], "[mame64] start.bat ");
  EXPECT_EQ(chosen, mame + u"/start.bat");
}

// Real key events through a window: the video driver is offscreen unless ARCOVEX_TEST_VIDEO names another
// (the start check runs this under a virtual X display with "x11"); ARCOVEX_TEST_KEEP names a folder that
// keeps a screenshot of the open requester.
class OffscreenRequester : public Requester {};

TEST_F(OffscreenRequester, KeysInAWindowWalkIntoAFolderAndChooseItAndCancelChangesNothing) {
  // A variable that is set but empty counts as not set.
  const char* driver = std::getenv("ARCOVEX_TEST_VIDEO");
  // The driver has to be chosen before setWindow opens the window.
  platform::UseVideoDriver(driver && *driver ? driver : "offscreen");
  resources::RegisterEmbeddedFiles();
  TMode::Init();
  TControllers::Init();
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  const auto key = [](const char* name, bool down) {
    platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed(name), down);
  };
  // Each step runs at the start of a pass until it answers true; a stuck walk cancels.
  const auto walk = [&](std::vector<std::function<bool()>> steps) {
    // Advances by at most one step a pass. A step that only waits for a state is asked again in
    // each pass until it holds, so the test does not depend on how many passes a key needs.
    size_t at = 0;
    int passes = 0;
    TMain::PassHook = [&] {
      // A frame tick every few passes leaves the passes between them to the window's events.
      clock_->Advance(4);
      if (at < steps.size() && steps[at]()) ++at;
      // With 4 ms a pass this allows about eight seconds of the fake clock before the walk is
      // given up.
      if (++passes > 2000) TRequester::Run(u"Hide");
    };
    const Text answer = TFiles::Request_Dir(u"Select your folder", Music());
    TMain::PassHook = nullptr;
    EXPECT_LT(passes, 2000) << "stuck at step " << at;
    return answer;
  };

  const Text chosen = walk({
      [&] {
        // The key stays down until the next step has seen the selection move; releasing it in the
        // same pass could end the press before the loop had acted on it.
        key("Down", true);
        return true;
      },
      [&] { return TRequester::Selected == 1; },
      [&] {
        key("Down", false);
        key("Return", true);
        return true;
      },
      [&] { return TRequester::Folder == Music() + u"/Abba"; },
      [&] {
        // The key is released before it is pressed again below, so that choosing the folder comes
        // from a new press.
        key("Return", false);
        // Taken while the requester is still open, so that the picture shows it.
        TMain::Command(u"Screenshot", u"", 1);
        if (const char* keep = std::getenv("ARCOVEX_TEST_KEEP")) {
          std::error_code ignored;
          // The error code is ignored on purpose: a copy that fails must not fail the test.
          fs::copy_file(folder_ / "Screenshots" / "0.png", fs::path(keep) / "requester.png",
                        fs::copy_options::overwrite_existing, ignored);
        }
        EXPECT_TRUE(Exists("Screenshots/0.png"));
        key("Return", true);  // on "[Use this folder]"
        return true;
      },
  });
  // The first walk ended on the press itself, so the release comes here; otherwise the second walk
  // would begin with Return held down.
  key("Return", false);
  EXPECT_EQ(chosen, Music() + u"/Abba");

  // A known value to compare afterwards, since a cancelled requester must leave the setting as it
  // was.
  TConfig::SlideshowPath = u"/pictures";
  const auto before = fs::directory_iterator(folder_ / "music");
  const Text cancelled = walk({
      [&] {
        key("Down", true);
        return true;
      },
      [&] { return TRequester::Selected == 1; },
      [&] {
        key("Down", false);
        key("Tab", true);  // "Config": cancel
        return true;
      },
  });
  key("Tab", false);
  EXPECT_EQ(cancelled, u"");
  EXPECT_EQ(TConfig::SlideshowPath, u"/pictures");
  EXPECT_TRUE(Logged("Requester cancelled"));
  // Cancelling closes the requester alone and must not be taken as a wish to leave the program.
  EXPECT_TRUE(exits_.empty());
}

}  // namespace
