// The dispatcher's handlers that leave sub-screens, move between pages and libraries, switch and turn the
// GUI and save the screen. The panel commands live in TMainCommandPanel.cpp, the typed numbers and the list
// commands in TMainCommandList.cpp.

#include <algorithm>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "core/TVideo.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/image/ImageEncode.h"
#include "platform/image/Scale.h"
#include "platform/posix/Files.h"
#include "platform/sdl/Window.h"

namespace {

constexpr int kMessageTicks = 120;
constexpr int kScreenshotWidth = 400;  // width of the small JPEG copy of a screenshot
constexpr int kScreenshotQuality = 90;
constexpr int kScreenshotPngLevel = 9;  // the smallest file: a screenshot is taken once and kept

bool InJukebox() { return TConfig::GuiMode == u"Jukebox"; }
bool InTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }

// The libraries the Jukebox GUI can show.
bool IsMusic(const TLibrary& library) { return library.Format == u"Albums" || library.Format == u"Singles"; }

// "" and "0" both mean the normal toolbar.
bool ToolbarScreenOpen() { return !TToolbar::Screen.empty() && TToolbar::Screen != u"0"; }

bool TouchListOpen() { return TTouchscreen::List != nullptr; }

// Leaving a queue view or the text entry with nothing typed is the job of one configured Jukebox key.
bool JukeboxLeaves() { return TInterface::QueueShown == 1 || (TInput::Active == 1 && TInput::Text.empty()); }

void EveryLibraryDoes(const Text& action, const Text& parameter) {
  for (const auto& library : TMusic::Libraries) library->Do(action, parameter);
}

// While album 00 holds a list, typing 0 up to four times brings the options album back.
void PadOptionsAlbum(bool lcd) {
  if (TJukebox::OptionsMode <= 0) return;
  for (int i = 0; i < 4 && TJukebox::OptionsChosen == 0; ++i) {
    TMain::EnteredNumber += u"0";
    if (lcd) LCD::Update(u"");
    TJukebox::Check();
  }
}

// Gives the libraries shortcut numbers 1 to 4 in list order when none has one; the Jukebox GUI numbers its
// own kinds first.
void NumberLibraries() {
  const auto& libraries = TMusic::Libraries;
  if (std::any_of(libraries.begin(), libraries.end(), [](const auto& library) { return library->LibraryNr != 0; }))
    return;
  int next = 1;
  const auto give = [&](auto wanted) {
    for (const auto& library : libraries) {
      if (next > 4) return;
      if (wanted(*library)) library->LibraryNr = next++;
    }
  };
  if (InJukebox()) {
    give([](const TLibrary& library) { return IsMusic(library); });
    give([](const TLibrary& library) { return !IsMusic(library); });
  } else {
    give([](const TLibrary&) { return true; });
  }
}

// The page builders and GUIs start over on a newly chosen library.
void RestartScreens() {
  TMain::EnteredNumber.clear();
  TTouchscreen::reset();
  TJukebox::Init();
  TJukebox::Check();
  TToolbar::Check();
}

}  // namespace

void TMain::CmdBack(const Text& /*name*/, const Text& /*argument*/) {
  if (InTouchscreen() && TouchListOpen()) {
    TTouchscreen::Command(u"Back");
    return;
  }
  if (TConfig::ControlPageOpen == 1) {
    TConfig::Open = 0;
    TConfig::ControlPageOpen = 0;
    if (!InJukebox()) TToolbar::Check();
    return;
  }
  if (InJukebox()) {
    if (JukeboxLeaves() && TJukebox::QueueBackButton == 1) {
      TJukebox::Back();
    } else if (TJukebox::NumPadStep == 1) {
      TJukebox::Back();
    }
    return;
  }
  if (ToolbarScreenOpen()) {
    if (TToolbar::Screen == u"Queue2" || TToolbar::Screen == u"History") TInterface::Do(u"Parent", 0);
    TToolbar::Screen.clear();
    TToolbar::Check();
    return;
  }
  TInterface::Do(u"Parent", 0);
}

void TMain::CmdCancel(const Text& /*name*/, const Text& /*argument*/) {
  if (TToolbar::Screen != u"Keypad" && TToolbar::Screen != u"Shutdown") return;
  TToolbar::Screen.clear();
  EnteredNumber.clear();
  TToolbar::Check();
  LCD::Update(u"");
}

void TMain::CmdClear(const Text& /*name*/, const Text& /*argument*/) {
  if (!InJukebox()) return;
  if (JukeboxLeaves() && TJukebox::QueueBackButton == 2) {
    TJukebox::Back();
    LCD::Update(u"");
    return;
  }
  if (TInput::Active == 1) {
    TInput::Run(u"Clear");
    return;
  }
  if (TInterface::QueueShown == 1) return;
  EnteredNumber.clear();
  if (TJukebox::OptionsMode > 0) {
    TJukebox::Check();
    PadOptionsAlbum(false);
  }
  TJukebox::Check();
}

void TMain::CmdDelete(const Text& /*name*/, const Text& /*argument*/) {
  if (InTouchscreen()) {
    TInterface::Do(u"delete", 0);
    return;
  }
  if (InJukebox()) {
    if (JukeboxLeaves() && TJukebox::QueueBackButton == 3) {
      TJukebox::Back();
      LCD::Update(u"");
      return;
    }
    if (TInput::Active == 1) {
      TInput::Run(u"Delete");
      LCD::Update(u"");
      return;
    }
    if (!EnteredNumber.empty()) EnteredNumber.pop_back();
    LCD::Update(u"");
    TJukebox::Check();
    PadOptionsAlbum(true);
    return;
  }

  if ((TConfig::Open != 0 && TInterface::QueueShown == 1) || TInput::Active == 1) {
    TStatus::Add(u"Error:", u"Cannot use this feature in that screen.", kMessageTicks, 0);
    return;
  }
  // The second action button offers "PlayGame" exactly when the selection is a game.
  if (TControllers::Tool(2) != u"PlayGame") {
    TStatus::Add(u"Error:", u"Cannot invoke delete, since this is not a game", kMessageTicks, 0);
    return;
  }
  auto& entries = TInterface::Entries;
  const int selected = TInterface::SelectedEntry;
  if (selected < 0 || selected >= static_cast<int>(entries.size())) return;
  const int number = entries[static_cast<size_t>(selected)]->SongNumber;
  for (const auto& library : TMusic::Libraries) {
    if (number < library->LowSong || number > library->HiSong) continue;
    library->Do(u"delete", FromInt(number));
    entries.erase(entries.begin() + selected);
    TInterface::EntryArray.clear();  // the tick copies the list again
    // The entry before takes the selection; deleting the first one keeps a selection on the list.
    TInterface::SelectedEntry = std::max(selected - 1, 0);
    return;
  }
}

void TMain::CmdHide(const Text& /*name*/, const Text& /*argument*/) {
  if (TConfig::ControlPageOpen != 1) {
    Command(u"Config", u"", 0);
    return;
  }
  TConfig::Open = 0;
  TToolbar::Check();
  TConfig::ControlPageOpen = 0;
  TConfig::ConfigUnlock.clear();
}

void TMain::CmdHideControls(const Text& /*name*/, const Text& /*argument*/) {
  TConfig::ExitPresses = 3;
  TTouchscreen::State = 0;
  if (TConfig::ControlPageOpen == 1) TConfig::Open = 0;
  TConfig::ControlPageOpen = 0;
  TConfig::ConfigUnlock.clear();
  TTouchscreen::List = nullptr;
  TToolbar::Check();
}

void TMain::CmdCoverart(const Text& name, const Text& /*argument*/) {
  if (name == u"HideCoverart") {
    TTouchscreen::ArtView = 0;
    TTouchscreen::State = 0;
    TToolbar::RunAfterFade = 0;
    TToolbar::PressFrames = 0;
    if (TJukebox::LibraryFormat != u"Explorer") TTouchscreen::reset();
    TToolbar::Check();
    return;
  }
  TTouchscreen::ArtView = 1;
  // The "coverart" buttons are shown for one pass, then the screen the visitor was on comes back.
  const Text previous = TToolbar::Screen;
  TToolbar::Screen = u"coverart";
  TTouchscreen::Command(u"ShowArt");
  TTouchscreen::UPDATE();
  TTouchscreen::PAINT();
  TToolbar::Check();
  TToolbar::Screen = previous;
}

void TMain::CmdHome(const Text& /*name*/, const Text& /*argument*/) {
  EveryLibraryDoes(u"home", u"");
  const int left = TInterface::CurrentLibrary;
  TInterface::Do(u"Frontpage", 0);
  TTouchscreen::State = 0;
  TInterface::SelectedEntry = left > 0 ? left : 0;  // the front page selects the library just left
  TInterface::QueueShown = 0;
  TInterface::FindState = 0;
  TToolbar::Check();
}

void TMain::CmdLibrary(const Text& /*name*/, const Text& argument) {
  const int n = ParseInt(argument);
  TLibrary::CurrentGenre.clear();
  EveryLibraryDoes(u"home", u"");
  TInterface::Breadcrumb.clear();
  if (TouchListOpen()) TTouchscreen::Command(u"Back");

  for (int i = 1; i <= 4; ++i) {
    TPlugins::EventAction(i, i == n ? 1 : 0, 1);
    if (i == n) Applications::Start(u"Library " + FromInt(i), nullptr, u"");
  }
  TInterface::CoverDelay = 15;
  NumberLibraries();

  bool opened = false;
  // A copy: the GUI check below may rebuild the screens, never the list, but the walk must not depend on it.
  const auto libraries = TMusic::Libraries;
  for (const auto& library : libraries) {
    if (n != 0 && library->LibraryNr != n) continue;
    if (InJukebox() && TConfig::ComboGui == 0 && !IsMusic(*library)) continue;
    opened = true;
    if (TConfig::ComboGui > 0 && n < 5) Command(u"GUI Check", library->Format, 0);
    OpenLibraryName = library->Name;
    TJukebox::Genres = nullptr;
    TInterface::Do(u"Frontpage", 0);
    if (!InJukebox() && !InTouchscreen() && n != 0 && n != 5) TInterface::Do(u"SelectName", 0);
    RestartScreens();
  }
  // "Library 5" is the combo GUI's own way back to the Arcade front page, not a visitor's choice.
  if (!opened && n != 5) {
    TStatus::Add(TLanguage::getWord(u"error.error"), u"Could not open that library", kMessageTicks, 2);
  }
}

void TMain::CmdGuiCheck(const Text& /*name*/, const Text& argument) {
  const bool jukebox = InJukebox();
  const bool music = argument == u"Singles" || argument == u"Albums";
  const bool change = argument.empty() || music != jukebox;
  if (change) {
    if (jukebox) {
      TConfig::GuiMode = u"Arcade";
      if (argument.empty()) Command(u"Library 5", u"", 0);
    } else {
      TConfig::GuiMode = u"Jukebox";
      EnteredNumber.clear();
    }
    if (!argument.empty() && TConfig::ComboGui == 2) {
      TConfig::Rotation += 180;
      setRotate(1);
    }
  }
  const int mode = IsHardRotate() && TMode::RotateToolDir.empty() ? TConfig::CurrentMode : -1;
  TMode::setElements(mode, TConfig::Rotation, SplitLayout);
  TControllers::Rotated =
      TConfig::GuiMode != PrimaryGui && !IsHardRotate() && TConfig::ComboGui == 2 ? 1 : 0;
  Command(u"Home", u"", 0);
}

void TMain::CmdGuiSwitch(const Text& /*name*/, const Text& /*argument*/) {
  TConfig::GuiMode = InJukebox() ? u"Arcade" : u"Jukebox";
  const bool jukebox = InJukebox();
  const auto libraries = TMusic::Libraries;
  for (const auto& library : libraries) {
    if (jukebox && !IsMusic(*library)) continue;
    OpenLibraryName.clear();
    TJukebox::Genres = nullptr;
    TInterface::Do(u"Frontpage", 0);
    RestartScreens();
  }
  if (TConfig::ComboGui == 2) {
    TConfig::Rotation += 180;
    setRotate(1);
  }
}

void TMain::CmdPages(const Text& /*name*/, const Text& /*argument*/) {
  TInterface::PagesShown = 1;
  TInterface::Do(u"Pages", 0);
  TToolbar::Screen = u"Pages";
  TToolbar::Check();
}

void TMain::CmdRefresh(const Text& /*name*/, const Text& /*argument*/) {
  if (TInterface::FindState == 1) {
    TInterface::FindState = 0;
    TInterface::Do(u"refresh", 0);
    TToolbar::Check();
    return;
  }
  if (TInterface::FindState == 2) {
    TInterface::Do(u"home", 0);
    TInterface::FindState = 0;
    TToolbar::Check();
    return;
  }
  const int shown = TInterface::CurrentLibrary;
  for (int i = 0; i < static_cast<int>(TMusic::Libraries.size()); ++i) {
    if (shown >= 0 && i != shown) continue;  // the front page rescans every library
    TMusic::Libraries[static_cast<size_t>(i)]->UpdateIt = 1;
    TMusic::Libraries[static_cast<size_t>(i)]->SaveIt = 1;
  }
  TMusic::Create(1, 0);
  if (TMode::BuiltinLayouts == 0) {
    setResolution(0);
    TTouchscreen::Init();
  }
}

void TMain::CmdBlank(const Text& /*name*/, const Text& /*argument*/) { ScreenBlank = 1; }

void TMain::CmdRotate(const Text& /*name*/, const Text& /*argument*/) {
  TVideo::Stop();
  if (TInput::Active == 1 || TConfig::ComboGui == 2) {
    TStatus::Add(TLanguage::getWord(u"error.error"), TLanguage::getWord(u"error.norotate"), kMessageTicks, 2);
    return;
  }
  TConfig::Rotation += 90;
  if (TConfig::Rotation > 270) TConfig::Rotation -= 360;
  setRotate(0);
  TVideo::Rotate(TConfig::Rotation);
}

void TMain::CmdScreenshot(const Text& /*name*/, const Text& /*argument*/) {
  const Text folder = ProgramDir() + u"/Screenshots";
  if (platform::KindOf(folder) != platform::FileKind::Folder) platform::MakeFolder(folder);
  int n = ScreenshotNumber;
  while (platform::KindOf(folder + u"/" + FromInt(n) + u".png") == platform::FileKind::File) ++n;
  ScreenshotNumber = n;

  Paint();
  if (!Window) return;
  TPixmap frame = Window->ReadPixels();
  // Twice the layout centre is the logical screen; the back buffer is not turned, so a quarter turn swaps
  // the sides.
  int width = static_cast<int>(TPaint::getCenter(u"x")) * 2;
  int height = static_cast<int>(TPaint::getCenter(u"y")) * 2;
  if (TPaint::getTurn() == 90 || TPaint::getTurn() == 270) std::swap(width, height);
  width = std::min(width, frame.Width);
  height = std::min(height, frame.Height);
  if (width < 1 || height < 1) return;
  if (width != frame.Width || height != frame.Height) {
    TPixmap cut(width, height);
    for (int y = 0; y < height; ++y) std::copy_n(frame.At(0, y), static_cast<size_t>(width) * 4, cut.At(0, y));
    frame = std::move(cut);
  }

  const Text stem = folder + u"/" + FromInt(n);
  platform::SavePngFile(frame, stem + u".png", kScreenshotPngLevel);
  const int smallHeight = std::max(1, height * kScreenshotWidth / width);
  platform::SaveJpegFile(platform::ScalePixmap(frame, kScreenshotWidth, smallHeight), stem + u".jpg",
                         kScreenshotQuality);
}
