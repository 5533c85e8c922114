#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "frontend/screen/TCredits.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "platform/Clock.h"
#include "platform/posix/System.h"
#include "platform/sdl/Monitors.h"
#include "platform/sdl/Window.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/ProgramTemplate.h"

namespace fs = std::filesystem;

namespace {

class StartUp : public TMainFixture {
 protected:
  // Makes missing parents too and accepts a folder that is already there, so proj/source/binary
  // can follow proj/source/sub.
  void MakeFolder(const std::string& name) { fs::create_directories(folder_ / name); }
};

}  // namespace

// The last two rows mark out what counts as a leftover: a non-empty name, then .tmp and exactly
// six letters or digits. So a.tmpABCDE with five, a.tmpABCDEFG with seven, a.tmp-ABCDE with a dash
// and a bare .tmpabcdef stay, as do folders of such a name and files in deeper folders.
TEST_F(StartUp, TidiesTheProgramFolder) {
  struct Case {
    const char* what;
    std::vector<std::string> before;  // files; a trailing "/" makes an empty folder
    std::vector<std::string> present;
    // An empty list checks nothing, so a row where all files must survive rests on present alone.
    std::vector<std::string> absent;
  } cases[] = {
      {"an old music folder becomes the library", {"music/a.dat"}, {"library/a.dat"}, {"music"}},
      {"the music folder is found in any case", {"Music/a.dat"}, {"library/a.dat"}, {"Music"}},
      {"music and library both stay", {"music/a.dat", "library/b.dat"}, {"music/a.dat", "library/b.dat"}, {}},
      {"library, cache and data are made", {}, {"library/", "cache/", "data/"}, {"thumbnails"}},
      {"thumbnails become the cache, pictures and all", {"thumbnails/x.jpg"}, {"cache/x.jpg"}, {"thumbnails"}},
      {"the cache loses its jpg thumbnails only",
       {"cache/a.jpg", "cache/B.JPG", "cache/c.Jpg", "cache/game.zip", "cache/x.jpeg", "cache/sub.jpg/keep.txt",
        "cache/deep/d.jpg"},
       {"cache/game.zip", "cache/x.jpeg", "cache/sub.jpg/keep.txt", "cache/deep/d.jpg"},
       {"cache/a.jpg", "cache/B.JPG", "cache/c.Jpg"}},
      {"an empty thumbnails folder goes when the cache is in use",
       {"thumbnails/", "cache/keep.bin"},
       {"cache/keep.bin"},
       {"thumbnails"}},
      {"a full thumbnails folder stays beside a full cache",
       {"thumbnails/t.jpg", "cache/c.jpg"},
       {"thumbnails/t.jpg", "cache/c.jpg"},
       {}},
      {"FILES and files go with their contents", {"FILES/a/b.txt", "files/c.txt"}, {"library/"}, {"FILES", "files"}},
      {"the leftovers of unfinished saves go from our folders",
       {"data/config.dat.tmpAb12Cd", "library/Pop.dat.tmpZZZZZZ", "Arcovex.ini.tmp123456", "cache/x.jpg.tmpabcdef",
        "Screenshots/1.png.tmpQwErTy", "language/Arabic.ArabicFinal.txt.tmp0a0a0a"},
       {"data/", "library/", "cache/", "Screenshots/", "language/"},
       {"data/config.dat.tmpAb12Cd", "library/Pop.dat.tmpZZZZZZ", "Arcovex.ini.tmp123456", "cache/x.jpg.tmpabcdef",
        "Screenshots/1.png.tmpQwErTy", "language/Arabic.ArabicFinal.txt.tmp0a0a0a"}},
      {"only files of the saver's naming, only in our folders",
       {"data/keep.tmp", "data/a.tmpABCDE", "data/a.tmpABCDEFG", "data/a.tmp-ABCDE", "data/.tmpabcdef",
        "data/dir.tmpabcdef/inner", "other/song.mp3.tmpabcdef", "library/deep/x.dat.tmpabcdef"},
       {"data/keep.tmp", "data/a.tmpABCDE", "data/a.tmpABCDEFG", "data/a.tmp-ABCDE", "data/.tmpabcdef",
        "data/dir.tmpabcdef/inner", "other/song.mp3.tmpabcdef", "library/deep/x.dat.tmpabcdef"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One row must not see the files of another: the contents go, while folder_ itself stays for
    // the next tree.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    for (const std::string& name : c.before) {
      // back() needs a non-empty name, so before must not hold an empty string.
      if (name.back() == '/')
        MakeFolder(name);
      else
        WriteFile(name, "x");
    }
    TMain::TidyFolders();
    for (const std::string& name : c.present) EXPECT_TRUE(Exists(name)) << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(Exists(name)) << name;
  }
}

TEST_F(StartUp, RemovingTheFilesFolderLeavesALinkedFolderAlone) {
  const fs::path outside = folder_ / "outside";
  WriteFile("outside/precious.txt", "keep");
  // A real files folder is deleted with its contents, as the table above shows. Done through a
  // link, that would reach outside/precious.txt, so only the link may go.
  fs::create_directory_symlink(outside, folder_ / "files");
  TMain::TidyFolders();
  // symlink_status looks at the link itself. A plain exists would follow it and also report a link
  // left dangling as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "files")));
  EXPECT_EQ(ReadFile("outside/precious.txt"), "keep");
}

TEST_F(StartUp, LeftoversOfSavesAreLoggedAndLinksAreNotFollowed) {
  // The name fits the saver's pattern, so only the link on the way to it can be what keeps this
  // file.
  WriteFile("outside/queue.dat.tmpabcdef", "not ours");
  fs::create_directory_symlink(folder_ / "outside", folder_ / "data");
  WriteFile("library/held.dat", "x");
  // This name fits the pattern as well, but it belongs to a link and not to a plain file, so it
  // has to stay.
  fs::create_symlink(folder_ / "library/held.dat", folder_ / "library/link.dat.tmpabcdef");
  // One real leftover in a real folder proves that the tidying ran, so the files that stay were
  // passed over on purpose.
  WriteFile("library/Pop.dat.tmpq1w2e3", "half");
  WriteLog(u" ");
  TMain::TidyFolders();
  EXPECT_TRUE(Exists("outside/queue.dat.tmpabcdef"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "library/link.dat.tmpabcdef"));
  EXPECT_FALSE(Exists("library/Pop.dat.tmpq1w2e3"));
  EXPECT_TRUE(Logged("Removed the leftover of an unfinished save: " + folder_.string() + "/library/Pop.dat.tmpq1w2e3"));
}

// A name that merely contains source, such as sources or mysource, does not count. In the last row
// source is the parent and the start is sub, and the binary beside sub is still taken.
TEST_F(StartUp, LeavesASourceFolderOnlyForAnExistingSiblingBinary) {
  struct Case {
    const char* start;
    const char* other;  // a folder made beside it
    const char* end;
  } cases[] = {
      {"proj/source", "proj/binary", "proj/binary"},
      {"proj/source", "proj/other", "proj/source"},
      {"proj/sources", "proj/binary", "proj/sources"},
      {"proj/mysource", "proj/binary", "proj/mysource"},
      {"proj/source/sub", "proj/source/binary", "proj/source/binary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // The previous row left the working directory inside proj, which is about to be deleted, so
    // step out first.
    fs::current_path(folder_);
    fs::remove_all(folder_ / "proj");
    MakeFolder(c.start);
    MakeFolder(c.other);
    fs::current_path(folder_ / c.start);
    TMain::LeaveSourceFolder();
    // current_path gives the path with links resolved, so the expected folder needs canonical to
    // compare equal.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder_ / c.end));
  }
  // The working directory outlives the test, so it must not stay inside proj.
  fs::current_path(folder_);
}

TEST_F(StartUp, RunsItsStepsInOrderUpToTheMainLoop) {
  platform::ScopedFakeClock clock;
  CopyTemplatePictures(folder_);
  // Asks for OpenGL so that the fallback has something to change; the test expects 0 afterwards.
  TConfig::GraphicMode = 1;
  TMain::Start();

  // An ASSERT, because the next line dereferences the window.
  ASSERT_TRUE(TMain::Window);
  EXPECT_EQ(TMain::Window->Title(), u"Arcovex :: Arcovex developers");
  EXPECT_TRUE(exits_.empty());
  // No OpenGL under the dummy driver: the software renderer takes over and the setting remembers it.
  EXPECT_EQ(TConfig::GraphicMode, 0);
  EXPECT_TRUE(Exists("library/"));
  EXPECT_TRUE(Exists("cache/"));
  struct Theme {
    Text title;
    int red, green, blue, grey;
  };
  std::vector<Theme> themes;
  for (const auto& theme : TColors::Themes)
    themes.push_back({theme->Title, theme->Red, theme->Green, theme->Blue, theme->Gray});
  // Stops here when themes are missing, since the lines below index the first two.
  ASSERT_GE(themes.size(), 2u);
  EXPECT_EQ(themes[0].title, u"Main");
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ((std::vector<int>{themes[0].red, themes[0].green, themes[0].blue, themes[0].grey}),
            (std::vector<int>{124, 122, 144, 240}));
  EXPECT_EQ(themes[1].title, u"Blank");
  EXPECT_EQ((std::vector<int>{themes[1].red, themes[1].green, themes[1].blue, themes[1].grey}),
            (std::vector<int>{0, 0, 0, 0}));

  const std::string here = fs::current_path().string();
  // Whole lines in their expected order, not the complete log: other lines may stand between them.
  const std::vector<std::string> wanted = {
      "IconInit()",
      "LangugageInit()",
      "ControllerInit()",
      "ConfigInit()",
      "Arcovex Version: 0.1",
      "Arcovex Dir: " + here,
      "setWindow...",
      "Your graphicscard is NOT OpenGL compatible, setting to DirectX instead.",
      "Fullscreen 640x480 is created",
      "Window (640x480) is created",
      "PaintLoading()",
      "PluginInit()",
      "No Plugins found....",
      "OS: " + ToUtf8(platform::SystemName()),
      "BackgroundInit()",
      "MusicInit()",
      "HistoryLoad()",
      "Init Rutines End",
      "SetVolume: 70 (Max:100)",
  };
  const std::vector<std::string> lines = LogLines();
  size_t at = 0;
  // The position only moves forward, so a line logged too early counts as missing. It stays on a
  // match, so the same text twice in a row in wanted would be met by a single log line.
  for (const std::string& line : wanted) {
    while (at < lines.size() && lines[at] != line) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order: " << line;
  }
  // The first frame is painted into a window that has been announced.
  const auto window = std::find(lines.begin(), lines.end(), "Window (640x480) is created");
  const auto painted = std::find(lines.begin(), lines.end(), "Paint() Start");
  // Only painted needs this check; the loop above has already found the window line.
  ASSERT_NE(painted, lines.end());
  EXPECT_LT(window, painted);
  EXPECT_FALSE(platform::SystemName().empty());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Windows") != std::string::npos; }), 0);
}

TEST_F(StartUp, AnnouncesTheHostAndTheEventListToThePlugins) {
  platform::ScopedFakeClock clock;
  resources::RegisterEmbeddedFiles();
  CopyTemplatePictures(folder_);
  standin::Install("StandIn.jps");
  // The list names the same file that was installed above; the two must be changed together.
  WriteFile("data/RevaZoziZez.ini", "1\r\nStandIn.jps\r\n1\r\n");
  TPlugins::Reset();
  TCredits::SongCost = 0;  // free play
  TMain::Start();
  TPlugins::Reset();

  std::vector<std::string> messages;
  // Drops everything up to the first ": ", so each recorded message must contain one.
  for (const std::string& m : standin::Messages()) messages.push_back(m.substr(m.find(": ") + 2));
  // The first position of a message at or after `from`, -1 when it is not there.
  const auto at = [&](const std::string& message, int from = 0) {
    // The search starts at begin() + from, so from must lie between 0 and the number of messages.
    const auto found = std::find(messages.begin() + from, messages.end(), message);
    return found == messages.end() ? -1 : static_cast<int>(found - messages.begin());
  };
  const int host = at("JUKE_APP_HOST => Arcovex :: Arcovex developers");
  ASSERT_GE(host, 0);
  // Host, file access and play mode in that order, right after loading.
  EXPECT_EQ(at("JUKE_APP_UNICODE => TRUE"), host + 1);
  EXPECT_EQ(at("JUKE_SONG_PLAYMODE => Starting"), host + 2);
  // Then the volume, the lock, the event list and the feature states.
  const int volume = at("JUKE_VOLUME_CHANGE => 1|" + std::to_string(TConfig::Volume) + "|0|" +
                        std::to_string(TConfig::MaxVolume));
  const int lock = at("JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_CONFIG_LOCK|\"DISABLE\"");
  // Loading announces the event list once; start-up announces it again after the lock.
  const int keys = at("PLUGIN_EVENT_CREATE => PLUGIN_EVENT_KEY_MOVEUP|\"KEYUP KEYDOWN\"", lock < 0 ? 0 : lock);
  // SongCost was set to 0 before Start, which is why free mode is expected as enabled.
  const int free = at("JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_FREE_MODE|\"ENABLE\"");
  const int rotate = at("JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_ROTATE|" + std::to_string(TConfig::Rotation));
  // No separate checks for missing messages are needed: a missing one is -1 and cannot be greater
  // than the position before it, so its own comparison fails.
  EXPECT_GT(volume, host);
  EXPECT_GT(lock, volume);
  EXPECT_GT(keys, lock);
  EXPECT_GT(free, keys);
  EXPECT_GT(rotate, free);
}
