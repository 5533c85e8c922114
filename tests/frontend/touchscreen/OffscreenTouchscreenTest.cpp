// The Touchscreen GUI in the running program (offscreen video driver, SDL dummy audio) chosen by the
// settings file: mouse presses open the library chooser's libraries (a passcode library asks the password),
// open an album and queue a song that plays, a drag on the slider scrolls the grid, and a press on the
// volume bar sets the volume, clamped to 0..100.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/draw/Draw2D.h"
#include "tests/frontend/main/OffscreenProgram.h"

namespace fs = std::filesystem;

namespace {

using T = TTouchscreen;

class OffscreenTouch : public OffscreenProgram {
 protected:
  // An Albums library over the folder; LibHide 2 puts it behind the passcode.
  void Library(const std::string& name, int hide) {
    fs::create_directories("library");
    auto library = std::make_shared<TAlbums>();
    library->Name = FromUtf8(name);
    library->FileName = FromUtf8(name);
    library->Path = FromUtf8((folder_ / name).string());
    library->GenreType = u"None";
    library->LibHide = hide;
    library->UpdateIt = 1;
    TMusic::Libraries.push_back(library);
  }

  // Runs the program; each step runs at the start of the loop's passes until it answers true.
  int Run(std::vector<std::function<bool()>> steps) {
    size_t at = 0;
    auto started = std::chrono::steady_clock::now();
    return RunWith([&] {
      if (at < steps.size() && steps[at]()) {
        ++at;
        started = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
        // Standard output is captured during the run: the note goes to standard error too.
        std::fprintf(stderr,
                     "touch step %zu did not finish: library %s, page %s, touch state %d, grid alpha %.2f, panel %.2f\n",
                     at, TInterface::Library ? ToUtf8(TInterface::Library->Name).c_str() : "none",
                     ToUtf8(TInterface::PageStyle).c_str(), T::State, T::GridAlpha, T::PanelSlide);
        if (T::List) {
          for (const auto& item : *T::List) std::fprintf(stderr, "  item: %s\n", ToUtf8(item->Title).c_str());
        }
        const std::string log = ReadFile("Arcovex.log");
        std::fprintf(stderr, "%s\n", log.substr(log.size() > 3000 ? log.size() - 3000 : 0).c_str());
        ADD_FAILURE() << "step " << at << " did not finish";
        at = steps.size();
        TMain::Command(u"Quit", u"", 1);
      }
    });
  }

  static void Press(int x, int y, bool down) {
    platform::InjectButton(TMain::Window->Id(), platform::PointerButton::Left, down, x, y);
  }
  static void Move(int x, int y) { platform::InjectMotion(TMain::Window->Id(), x, y); }

  // The middle of the icon of list item n, as the list panel places it.
  static std::pair<int, int> ItemIcon(int n) {
    const int tb = T::TextHeight;
    const int left = (640 - T::ListWidth) / 2;
    const int r = n - T::ListScroll;
    const int y = T::ListY + tb + r * tb + (r / 2) * tb;
    const int x = r % 2 == 0 ? left + tb / 2 : left + T::ListWidth - tb / 2 - 2 * tb;
    return {x + tb, (r % 2 == 0 ? y : y - tb) + tb};
  }

  // The middle of the cover of grid entry n.
  static std::pair<int, int> Cell(int n) {
    platform::Draw2D::SetImageFont(TPaint::FontSmall);
    const int th = platform::Draw2D::TextHeight(u"T");
    const int a = static_cast<int>(T::ArtSize);
    const int x = th - static_cast<int>(T::ScrollPos) + (n / T::Rows) * (a + th);
    const int y = T::TopY + (n % T::Rows) * (a + th);
    return {x + a / 2, y + a / 2};
  }

  static int ItemNamed(const Text& title) {
    if (!T::List) return -1;
    for (size_t i = 0; i < T::List->size(); ++i) {
      if ((*T::List)[i]->Title.find(title) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  static int EntryNamed(const Text& title) {
    for (size_t i = 0; i < TInterface::Entries.size(); ++i) {
      if (TInterface::Entries[i]->Title == title) return static_cast<int>(i);
    }
    return -1;
  }

  static bool Settled() { return TPaint::Fade >= 1 && TInterface::Fade >= 1 && T::GridAlpha >= 1; }

  static void KeepScreenshot(const std::string& name) {
    TMain::Command(u"Screenshot", u"", 0);
    const fs::path shot = fs::path("Screenshots") / (std::to_string(TMain::ScreenshotNumber) + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    fs::create_directories(ARCOVEX_TEST_OUTPUT);
    fs::copy_file(shot, fs::path(ARCOVEX_TEST_OUTPUT) / (name + ".png"), fs::copy_options::overwrite_existing);
  }

  static bool Heard(const std::string& message) {
    const auto messages = standin::Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(message) != std::string::npos; });
  }

  // Steps that press the list item named, let go, and wait for its action: the pointer, the press, the flash.
  std::vector<std::function<bool()>> TapItem(const Text& title, std::function<bool()> done) {
    auto spot = std::make_shared<std::pair<int, int>>();
    return {
        [=] {
          const int n = ItemNamed(title);
          if (n < 0 || T::PanelSlide < 1) return false;
          // Nothing is selected before the press: the item acts by the touch alone.
          EXPECT_FALSE(T::Selected);
          *spot = ItemIcon(n);
          Move(spot->first, spot->second);
          return true;
        },
        [=] {
          Press(spot->first, spot->second, true);
          return true;
        },
        [=] {
          if (!T::Selected) return false;
          Press(spot->first, spot->second, false);
          return true;
        },
        done,
    };
  }
};

TEST_F(OffscreenTouch, PressesChooseLibrariesAnAlbumAndASongThatPlaysAndTheSliderScrolls) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  Song("Pop", "Abba", "Gold", "Money");
  Song("Pop", "Abba", "Gold", "Fernando");
  for (int i = 1; i <= 9; ++i) Song("Pop", "Band " + std::to_string(i), "Album " + std::to_string(i), "Song");
  Song("Secret", "Hidden", "Vault", "Whisper");
  Library("Pop", 0);
  Library("Secret", 2);
  TMusic::Create(0, 0);
  ASSERT_TRUE(Exists("library/Secret.dat"));
  ForgetLibraries();
  // The settings file chooses the Touchscreen GUI with the larger covers: four columns of two.
  TMain::PrimaryGui = u"Touchscreen";
  T::NumberOfAlbums = 0;
  TConfig::Save();
  ASSERT_NE(ReadFile("data/config.dat").find("\r\nTouchscreen\r\n"), std::string::npos);
  TConfig::Reset();
  TMain::Reset();
  T::Reset();
  fs::copy(ProgramTemplate() / "language", folder_ / "language", fs::copy_options::recursive);
  InstallPlugin();
  int asked = 0;
  int answer = 0;
  TConfig::CheckPasswordHook = [&] {
    ++asked;
    return answer;
  };
  platform::SoundSystem& sound = platform::GetSoundSystem();
  int dragX = 10;

  std::vector<std::function<bool()>> steps = {
      // The Touchscreen GUI starts inside the first library: the grid of its albums.
      [&] {
        if (!TInterface::Library || TInterface::Entries.size() < 10 || !Settled()) return false;
        EXPECT_EQ(TConfig::GuiMode, u"Touchscreen");
        EXPECT_EQ(TInterface::Library->Name, u"Pop");
        EXPECT_EQ(T::Rows, 2);
        EXPECT_EQ(T::PageSize, 8);
        EXPECT_TRUE(T::SliderImage && T::FrameImage && T::PointerImage);
        KeepScreenshot("touch-grid");
        TMain::Command(u"ShowLibrary", u"", 0);
        return true;
      },
  };
  // The passcode library, refused: the front page stays.
  for (auto& step : TapItem(u"Secret", [&] { return asked == 1; })) steps.push_back(step);
  steps.push_back([&] {
    EXPECT_EQ(TInterface::CurrentLibrary, -1);
    EXPECT_EQ(TInterface::PageStyle, u"frontpage");
    EXPECT_FALSE(T::List);
    answer = 1;
    TMain::Command(u"ShowLibrary", u"", 0);
    return true;
  });
  // Allowed, it is entered.
  for (auto& step : TapItem(u"Secret", [&] {
         return asked == 2 && TInterface::Library && TInterface::Library->Name == u"Secret" &&
                TInterface::PageStyle != u"frontpage";
       }))
    steps.push_back(step);
  steps.push_back([&] {
    if (!Settled()) return false;
    EXPECT_EQ(TInterface::Entries.size(), 1u);
    KeepScreenshot("touch-chooser-secret");
    TMain::Command(u"ShowLibrary", u"", 0);
    return true;
  });
  for (auto& step : TapItem(u"Pop", [&] { return TInterface::Library->Name == u"Pop" && Settled(); }))
    steps.push_back(step);
  // A press on the album's cover opens its songs in the list panel.
  steps.push_back([&] {
    EXPECT_EQ(asked, 2);
    const auto [x, y] = Cell(EntryNamed(u"Gold"));
    Move(x, y);
    Press(x, y, true);
    return true;
  });
  steps.push_back([&] {
    if (!T::List) return false;
    const auto [x, y] = Cell(EntryNamed(u"Gold"));
    Press(x, y, false);
    EXPECT_EQ(T::OpenAlbum->Title, u"Gold");
    EXPECT_EQ(T::List->size(), 3u);
    // The toolbar offers the list's buttons.
    EXPECT_EQ(TToolbar::Slot(1), u"Back");
    return true;
  });
  steps.push_back([&] {
    if (T::PanelSlide < 1) return false;
    KeepScreenshot("touch-list");
    return true;
  });
  for (auto& step : TapItem(u"Fernando", [&] { return TQueue::List.size() == 1; })) steps.push_back(step);
  steps.push_back([&] { return TQueue::PlayState == u"Playing" && sound.SongFramesMixed() > 4410; });
  steps.push_back([&] {
    EXPECT_EQ(TQueue::List.front()->Info->Tags->Title, u"Fernando");
    EXPECT_NE(ReadFile("data/queue.dat").find("Fernando"), std::string::npos);
    EXPECT_TRUE(Heard("JUKE_SONG_START"));
    // The list stays open for more songs; the toolbar's "Back" closes it.
    EXPECT_TRUE(T::List);
    Move(107, 14);
    Press(107, 14, true);
    return true;
  });
  steps.push_back([&] {
    if (TToolbar::Pending != u"Back" && T::List) return false;
    Press(107, 14, false);
    return true;
  });
  // A drag along the slider scrolls the grid to its end.
  steps.push_back([&] {
    if (T::List || T::PanelSlide > 0) return false;
    EXPECT_GT(T::MaxScroll, 0);
    EXPECT_EQ(T::ScrollPos, 0);
    const int y = T::SliderY + T::SliderH / 2;
    Move(dragX, y);
    Press(dragX, y, true);
    return true;
  });
  steps.push_back([&] {
    dragX += 40;
    Move(std::min(dragX, 630), T::SliderY + T::SliderH / 2);
    return dragX >= 680;
  });
  steps.push_back([&] {
    if (T::ScrollPos < static_cast<float>(T::MaxScroll)) return false;
    Press(630, T::SliderY + T::SliderH / 2, false);
    KeepScreenshot("touch-slider-end");
    return true;
  });
  // The volume bar of the player controls (over the queue view): presses past either end clamp it.
  steps.push_back([&] {
    TMain::Command(u"Queue", u"", 0);
    TMain::Command(u"ShowControls", u"", 0);
    EXPECT_EQ(T::State, 3);
    EXPECT_TRUE(T::List);
    return true;
  });
  const struct {
    int x, volume;
  } presses[] = {{2, 0}, {639, 100}, {320, 50}};
  for (const auto& p : presses) {
    steps.push_back([&, p] {
      if (T::KnobWidth <= 0) return false;
      const int y = T::SliderY + T::SliderH / 2;
      Move(p.x, y);
      Press(p.x, y, true);
      return true;
    });
    steps.push_back([&, p] {
      if (std::abs(TConfig::Volume - p.volume) > 1) return false;
      Press(p.x, T::SliderY + T::SliderH / 2, false);
      return true;
    });
  }
  steps.push_back([&] {
    EXPECT_TRUE(Heard("JUKE_VOLUME_CHANGE"));
    KeepScreenshot("touch-volume");
    return true;
  });
  // A press on a control item acts through the panel; the items follow the new caption (English words).
  // First the song ends: a new player state rebuilds the items, which would drop a touch in flight.
  steps.push_back([&] { return TQueue::PlayState == u"Queue Empty" && ItemNamed(u"No songs") >= 0; });
  for (auto& step : TapItem(u"Mute sound", [&] { return TMain::Muted != 0; }))
    steps.push_back(step);
  steps.push_back([&] {
    if (ItemNamed(u"Sound is muted") < 0) return false;
    EXPECT_EQ(T::State, 3);
    EXPECT_FALSE(T::Selected);
    TMain::Command(u"Quit", u"", 0);
    return true;
  });

  const int code = Run(steps);
  TConfig::CheckPasswordHook = nullptr;
  EXPECT_EQ(code, 0);
}

}  // namespace
