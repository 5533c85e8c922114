// The road of one request through the running program: the real start-up on the offscreen video driver
// and SDL's dummy audio, a visitor's keys and commands driven through the main loop, a song that plays to
// its end, and the quit that saves what the run leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "platform/sound/SoundSystem.h"
#include "tests/frontend/main/OffscreenProgram.h"

namespace {

class OffscreenRoad : public OffscreenProgram {
 protected:
  // Runs the program; `steps` run one after another at the start of the loop's passes, each until it
  // answers true. A step that does not finish in time fails the test and quits.
  int Run(std::vector<std::function<bool()>> steps) {
    size_t at = 0;
    auto started = std::chrono::steady_clock::now();
    return RunWith([&] {
      if (TMain::ScreensaverActive != 0) saverStarted_ = true;
      if (at < steps.size() && steps[at]()) {
        ++at;
        started = std::chrono::steady_clock::now();
        return;
      }
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
        ADD_FAILURE() << "step " << at << " did not finish";
        at = steps.size();
        TMain::Command(u"Quit", u"", 1);
      }
    });
  }

  static bool Heard(const std::string& message) {
    const auto messages = standin::Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(message) != std::string::npos; });
  }

  bool saverStarted_ = false;
};

TEST_F(OffscreenRoad, AVisitorWalksToASongQueuesItAndItPlaysToTheEnd) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  Song("Rock", "Queen", "Innuendo", "Innuendo");
  CreateLibraries({"Pop", "Rock"});
  InstallPlugin();
  platform::SoundSystem& sound = platform::GetSoundSystem();
  uint64_t framesBefore = 0;

  const int code = Run({
      // The front page shows both libraries; the arrow keys move the selection.
      [&] {
        if (TInterface::PageStyle != u"frontpage") return false;
        EXPECT_EQ(TInterface::Entries.size(), 2u);
        EXPECT_EQ(TInterface::SelectedEntry, 0);
        Key("Right", true);
        return true;
      },
      [&] {
        if (TInterface::SelectedEntry != 1) return false;
        Key("Right", false);
        Key("Left", true);
        return true;
      },
      [&] {
        if (TInterface::SelectedEntry != 0) return false;
        Key("Left", false);
        // What the action buttons send: into the library, into its album, then the song.
        TMain::Command(u"Select", u"", 0);
        EXPECT_EQ(TInterface::CurrentLibrary, 0);
        EXPECT_TRUE(TInterface::Library && TInterface::Library->Name == u"Pop" &&
                    TInterface::Library->Interface == u"all.albums");
        return true;
      },
      [&] {
        TMain::Command(u"Select", u"", 0);
        EXPECT_TRUE(TInterface::Library && TInterface::Library->Interface == u"songlist");
        EXPECT_EQ(TInterface::Breadcrumb, u".0");
        return true;
      },
      [&] {
        EXPECT_EQ(TInterface::Entries.size(), 1u);
        framesBefore = sound.SongFramesMixed();
        TMain::Command(u"AddSong", u"", 0);
        EXPECT_EQ(TQueue::List.size(), 1u);
        return true;
      },
      // It plays on the output: a tenth of a second of it has been handed over.
      [&] { return TQueue::PlayState == u"Playing" && sound.SongFramesMixed() > framesBefore + 4410; },
      [&] {
        EXPECT_NE(ReadFile("data/queue.dat").find("Waterloo"), std::string::npos);
        EXPECT_TRUE(Heard("JUKE_SONG_START"));
        return true;
      },
      [&] { return TQueue::PlayState == u"Queue Empty"; },
      [&] {
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });

  EXPECT_EQ(code, 0);
  EXPECT_NE(ReadFile("data/history.dat").find("Waterloo"), std::string::npos);
  // The settings went to their file on the way out.
  EXPECT_NE(ReadFile("data/config.dat").find("newcontrols\r\n"), std::string::npos);
  std::vector<std::string> exports;
  for (const auto& call : standin::Calls()) exports.push_back(call.exported);
  EXPECT_EQ(std::count(exports.begin(), exports.end(), "Juke_Shutdown"), 1);
  EXPECT_FALSE(saverStarted_);
}

TEST_F(OffscreenRoad, TheOnlyLibraryIsEnteredByTheFrontPage) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  CreateLibraries({"Pop"});
  InstallPlugin();

  const int code = Run({
      [&] {
        EXPECT_EQ(TInterface::CurrentLibrary, 0);
        EXPECT_TRUE(TInterface::Library && TInterface::Library->Interface == u"all.albums");
        EXPECT_EQ(TLibrary::SingleLibraryMode, 1);
        EXPECT_EQ(TInterface::Entries.size(), 1u);
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
