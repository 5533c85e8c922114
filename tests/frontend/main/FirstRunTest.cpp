// A first run of the real program in a fresh copy of the program folder: the start-up on the offscreen
// video driver opens the control panel by itself, real key events walk it, and what the operator set
// before any library existed is saved at the quit.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/entry/TRequester.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/RecordingDraw.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"
#include "platform/sound/SoundSystem.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/support/ProgramTemplate.h"

namespace fs = std::filesystem;

namespace {

struct Ended {
  int code;
};

class OffscreenFirstRun : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    fs::copy(ProgramTemplate(), folder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteFile("language/Testish.ini", "toolbar.Change=Wechseln\r\n");
    ResetState();
    platform::UseVideoDriver("offscreen");
  }
  void TearDown() override {
    ResetState();
    TMainFixture::TearDown();
  }
  static void ResetState() {
    TQueue::Reset();
    TPlayer::Reset();
    THistory::Reset();
    TPlugins::Reset();
    TLibrary::Reset();
    TFiles::Reset();
    TLanguage::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
  }

  // The start-up and main loop of the program; `steps` run one after another at the start of the
  // loop's passes, each until it answers true.
  int Run(std::vector<std::function<bool()>> steps) {
    size_t at = 0;
    auto started = std::chrono::steady_clock::now();
    TMain::Exit = [](int code) { throw Ended{code}; };
    TMain::PassHook = [&] {
      if (at < steps.size() && steps[at]()) {
        ++at;
        started = std::chrono::steady_clock::now();
        return;
      }
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
        ADD_FAILURE() << "step " << at << " did not finish (page " << ToUtf8(TConfig::Page) << ", item "
                      << TConfig::Selected << ", screen " << ToUtf8(TInterface::PageStyle) << " with "
                      << TInterface::Entries.size() << " entries, panel " << TConfig::Open << ")";
        at = steps.size();
        TMain::Command(u"Quit", u"", 1);
      }
    };
    testing::internal::CaptureStdout();
    int code = -1;
    try {
      resources::RegisterEmbeddedFiles();
      LibraryFileInit();
      TMain::Init();
    } catch (const Ended& ended) {
      code = ended.code;
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    TMain::PassHook = nullptr;
    // The program prints every step; only a failure needs them.
    if (HasFailure()) std::cout << printed;
    return code;
  }

  static void Key(const char* name, bool down) {
    platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed(name), down);
  }
  // The texts of one whole frame, drawn on a recording canvas of the window's size.
  static std::vector<std::string> Frame() {
    platform::DrawBackend* screen = platform::Draw2D::Backend();
    platform::RecordingDraw canvas(screen->Width(), screen->Height());
    platform::Draw2D::SetBackend(&canvas);
    TMain::Paint();
    platform::Draw2D::SetBackend(screen);
    std::vector<std::string> texts;
    for (const auto& call : canvas.Of(platform::DrawCall::Kind::String)) texts.push_back(ToUtf8(Trim(call.Text)));
    return texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static bool Refused() {
    for (const auto& message : TStatus::Messages)
      if (message->Txt1 == u"Library Error:") return true;
    return false;
  }

  // One key press: down now, up once `done` holds; the step after it waits for that.
  static std::function<bool()> Press(const char* name, std::function<bool()> done) {
    auto down = std::make_shared<bool>(false);
    return [=] {
      if (!*down) {
        Key(name, true);
        *down = true;
      }
      if (!done()) return false;
      Key(name, false);
      return true;
    };
  }
  // Up or Down, one press at a time, until `at()` is `target()`; a press may move more than one row.
  static std::function<bool()> Walk(std::function<int()> at, std::function<int()> target) {
    auto held = std::make_shared<const char*>(nullptr);
    auto from = std::make_shared<int>(0);
    return [=] {
      if (*held) {
        if (at() == *from) return false;
        Key(*held, false);
        *held = nullptr;
      }
      const int goal = target();
      if (goal < 0) return false;
      if (at() == goal) return true;
      *held = at() < goal ? "Down" : "Up";
      *from = at();
      Key(*held, true);
      return false;
    };
  }
  // Walks the panel to the item whose caption begins with `caption`.
  static std::function<bool()> WalkTo(const char16_t* caption) {
    return Walk([] { return TConfig::Selected; },
                [caption] {
                  for (int i = 0; i < TConfig::LastItem; ++i)
                    if (StartsWith(TConfig::Captions[i], caption)) return i;
                  return -1;
                });
  }

  // Nothing is played; the SDL output would keep the one device of SDL's dummy audio driver open for good.
  platform::ScopedNullSoundSystem sound_;
};

TEST_F(OffscreenFirstRun, OpensThePanelAndKeysWalkItUpToTheLanguage) {
  const int code = Run({
      [&] {
        // Once the screen has faded in, so that the toolbar shows its captions.
        if (TConfig::Open != 1 || !TMain::Window || TInterface::Fade < 1) return false;
        const auto frame = Frame();
        EXPECT_TRUE(Has(frame, "Configuration"));
        // The first ten rows are in view.
        for (const char* link : {"1. Your Language..", "2. General Settings..", "3. Interface (GUI)..", "4. Visual..",
                                 "5. Controllers..", "6. Setup Libraries.."})
          EXPECT_TRUE(Has(frame, link)) << link;
        EXPECT_TRUE(Has(frame, "Change")) << "the panel's toolbar";
        EXPECT_FALSE(Refused()) << "nothing was refused yet";
        Key("Tab", true);  // "Config": a request to close
        return true;
      },
      [&] {
        if (!Refused()) return false;
        Key("Tab", false);
        EXPECT_EQ(TConfig::Open, 1);
        Key("Down", true);
        return true;
      },
      [&] {
        if (TConfig::Selected != 1) return false;
        Key("Down", false);
        TConfig::Selected = 3;
        Key("Return", true);
        return true;
      },
      [&] {
        if (TConfig::Page != u"Language") return false;
        Key("Return", false);
        EXPECT_EQ(TConfig::Captions[TConfig::Selected], u"English");
        Key("Down", true);
        return true;
      },
      [&] {
        if (TLanguage::Name != u"Testish") return false;
        Key("Down", false);
        EXPECT_EQ(TConfig::Page, u"Language") << "no Select";
        EXPECT_TRUE(Has(Frame(), "Wechseln")) << "the toolbar speaks the new language";
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(TMusic::Libraries.empty());
  // Saved although no library exists; line 24 is the language.
  const std::string saved = ReadFile("data/config.dat");
  std::vector<std::string> lines;
  for (size_t start = 0; start < saved.size();) {
    const size_t end = saved.find("\r\n", start);
    lines.push_back(saved.substr(start, end - start));
    start = end == std::string::npos ? saved.size() : end + 2;
  }
  ASSERT_GT(lines.size(), 24u);
  EXPECT_EQ(lines[23], "Testish");
  EXPECT_FALSE(Logged("Config was open due to no music lib was found")) << "the panel already stood";
}

TEST_F(OffscreenFirstRun, AnAlbumsLibraryIsMadeFromThePanelAndLoadsAgain) {
  // A generated, tagged song in a music folder beside the program's files.
  const fs::path song = folder_ / "tunes" / "Abba" / "Gold" / "Waterloo.wav";
  fs::create_directories(song.parent_path());
  const std::string command =
      "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -metadata "
      "artist=Abba -metadata album=Gold -metadata title=Waterloo -metadata track=1 '" + song.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::function<bool()>> steps;
  steps.push_back([] { return TConfig::Open == 1 && TMain::Window && TInterface::Fade >= 1; });
  steps.push_back(WalkTo(u"       6. Setup Libraries.."));
  steps.push_back(Press("Return", [] { return TConfig::Page == u"Libraries"; }));
  steps.push_back([] {
    EXPECT_EQ(TConfig::Captions[2], u"Library 1");
    EXPECT_EQ(TConfig::Captions[4], u"Format: Empty");
    return true;
  });
  steps.push_back(WalkTo(u"Format:"));
  // The kind steps from "Empty" through the kinds to "Albums".
  for (int i = 0; i < 5; ++i) {
    steps.push_back([before = std::make_shared<Text>(), down = std::make_shared<bool>(false)] {
      if (TConfig::Captions[4] == u"Format: Albums" && !*down) return true;
      if (!*down) {
        *before = TConfig::Captions[4];
        Key("Return", true);
        *down = true;
      }
      if (TConfig::Captions[4] == *before) return false;
      Key("Return", false);
      return true;
    });
  }
  steps.push_back([] {
    EXPECT_EQ(TConfig::Captions[4], u"Format: Albums");
    return true;
  });
  steps.push_back(WalkTo(u"Music Folder Path.."));
  steps.push_back(Press("Return", [] { return TRequester::Active == 1; }));
  // The drawn requester opens in the program folder; its rows are walked to "tunes/".
  steps.push_back(Walk([] { return TRequester::Selected; },
                       [] {
                         for (int i = 0; i < static_cast<int>(TRequester::Rows.size()); ++i)
                           if (TRequester::Rows[i].Caption == u"tunes/") return i;
                         return -1;
                       }));
  steps.push_back(Press("Return", [] { return EndsWith(TRequester::Folder, u"/tunes"); }));
  steps.push_back([] {
    EXPECT_EQ(TRequester::Selected, 0) << "the row that uses the folder shown";
    return true;
  });
  steps.push_back(Press("Return", [] { return TRequester::Active == 0 && TMusic::Libraries.size() == 1; }));
  steps.push_back([] {
    EXPECT_EQ(TMusic::Libraries[0]->Path, u"tunes");
    EXPECT_EQ(TMusic::Libraries[0]->Name, u"tunes");
    return true;
  });
  steps.push_back(Press("Tab", [] { return TConfig::Open == 0; }));
  steps.push_back([] {
    // The only library is entered by the front page: its album is on screen.
    if (TInterface::Entries.empty()) return false;
    EXPECT_TRUE(TInterface::Library && TInterface::Library->Name == u"tunes");
    EXPECT_TRUE(Has(Frame(), "Gold"));
    TMain::Command(u"Quit", u"", 0);
    return true;
  });
  ASSERT_EQ(Run(steps), 0);
  EXPECT_FALSE(Refused());

  ASSERT_EQ(TMusic::Libraries.size(), 1u);
  const Text fileName = TMusic::Libraries[0]->FileName;
  EXPECT_TRUE(Exists("library/" + ToUtf8(fileName) + ".dat"));
  EXPECT_TRUE(Exists("data/config.dat"));

  // The next start loads the library and keeps the panel shut.
  ResetAll();
  ResetState();
  ASSERT_EQ(Run({[] {
              if (!TMain::Window || TInterface::Entries.empty()) return false;
              EXPECT_EQ(TConfig::Open, 0);
              TMain::Command(u"Quit", u"", 0);
              return true;
            }}),
            0);
  ASSERT_EQ(TMusic::Libraries.size(), 1u);
  EXPECT_EQ(TMusic::Libraries[0]->Name, u"tunes");
  EXPECT_EQ(TMusic::Libraries[0]->Format, u"Albums");
  EXPECT_EQ(TMusic::Libraries[0]->HiSong - TMusic::Libraries[0]->LowSong + 1, 1) << "its song";
}

}  // namespace
