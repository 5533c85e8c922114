// Start-up: from process start to the main loop, and the tidying of the program folder.

#include <filesystem>
#include <system_error>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPluginManager.h"
#include "core/TPlugins.h"
#include "frontend/entry/TCommandLineEditor.h"
#include "frontend/entry/TRequester.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TBackground.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TIcon.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/posix/Files.h"
#include "platform/posix/System.h"
#include "platform/sdl/Window.h"
#include "playback/THistory.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"

namespace fs = std::filesystem;

namespace {

bool mainFileStarted = false;

}  // namespace

void InitMainFile() {
  if (mainFileStarted) return;
  mainFileStarted = true;
  resources::RegisterEmbeddedFiles();
  // The library kinds and mask names before anything reads a library file.
  LibraryFileInit();
  // The screen-mode unit lists its window sizes before the settings look theirs up in that list; without it
  // every saved size reads as unlisted and is written back as full screen.
  TMode::Init();
  TMain::Init();
}

void ResetMainFile() { mainFileStarted = false; }

void TMain::Init() {
  Start();
  ScreensaverReset(1);
  Run();
}

void TMain::Start() {
  // As the run's first message this only starts a fresh log.
  WriteLog(u" ");
  ScreensaverReset(1);
  LeaveSourceFolder();

  // The icons are loaded relative to the program folder, whatever they change.
  const Text folder = platform::CurrentFolder();
  WriteLog(u"IconInit()");
  TIcon::Init();
  platform::ChangeFolder(folder);

  TidyFolders();
  TColors::SetColours(u"Main", 124, 122, 144, 240);
  TColors::SetColours(u"Blank", 0, 0, 0, 0);
  LCD::Update(u"startup");

  WriteLog(u"LangugageInit()");
  TLanguage::Init();
  WriteLog(u"ControllerInit()");
  TControllers::Init();
  WriteLog(u"ConfigInit()");
  TConfig::Init();
  WriteLog(TLog::ProductName + u" Version: " + Version);
  WriteLog(u"Arcovex Dir: " + ProgramDir());

  ScreensaverReset(1);
  setWindow(1);
  if (!Window) return;  // the process has been ended (only a test's exit returns)
  // A kiosk has no desktop: folders and files are chosen in the window itself.
  if (!TFiles::Requester) TFiles::Requester = std::make_shared<TRequester>();
  if (!Applications::EditorHook) Applications::EditorHook = TCommandLineEditor::Edit;
  setResolution(0);
  Applications::Start(u"Startup", nullptr, u"");

  // Both display buffers black before the first real frame.
  for (int i = 0; i < 2; ++i) {
    Window->Clear(0, 0, 0);
    Window->Present();
  }
  WriteLog(u"PaintLoading()");
  PaintLoading(-2, 0, 0);
  ProcessMessages();

  WriteLog(u"PluginInit()");
  TPluginManager::Pass = ModalPass;
  if (TPlugins::init() == 0) WriteLog(u"No Plugins found....");
  const bool wide = TFiles::RuntimeAccess == 0;
  TPlugins::command(u"JUKE_APP_HOST", TLog::ProductName + u" :: " + Maker);
  TPlugins::command(u"JUKE_APP_UNICODE", wide ? u"TRUE" : u"FALSE");
  TPlugins::command(u"JUKE_SONG_PLAYMODE", u"Starting");
  // The system the program runs on, as the machine names it.
  WriteLog(u"OS: " + platform::SystemName());

  ScreensaverReset(1);
  TStatus::Volume(static_cast<int>(TConfig::Volume / 100.0 * TConfig::MaxVolume), u"");

  WriteLog(u"BackgroundInit()");
  TBackground::Load(0);
  ProcessMessages();
  WriteLog(u"MusicInit()");
  TMusic::Init();
  ProcessMessages();
  WriteLog(u"HistoryLoad()");
  THistory::Load();
  ProcessMessages();

  LCD::Init(1);
  ScreensaverReset(1);
  WriteLog(u"Init Rutines End");
  TTouchscreen::Init();
  TMusic::Queue(0);

  TPlugins::command(u"JUKE_VOLUME_CHANGE",
                    u"1|" + FromInt(static_cast<int64_t>(TConfig::Volume * TMusic::RadioVolumeFactor)) + u"|0|" +
                        FromInt(TConfig::MaxVolume));
  SendPluginEvent(u"PLUGIN_EVENT_FEA_CONFIG_LOCK", u"DISABLE", true);
  TPlugins::CreateKeys();
  SendPluginEvent(u"PLUGIN_EVENT_FEA_FREE_MODE", TCredits::SongCost == 0 ? u"ENABLE" : u"DISABLE", true);
  if (ShutdownPending == 0) SendPluginEvent(u"PLUGIN_EVENT_FEA_SHUTDOWN", u"DISABLE", true);
  SendPluginEvent(u"PLUGIN_EVENT_FEA_LOOP_MODE", u"DISABLE OFF", true);
  SendPluginEvent(u"PLUGIN_EVENT_FEA_ROTATE", FromInt(TConfig::Rotation), false);

  // An outside tool turning the monitor leaves the pointer where the operator needs it.
  platform::ShowPointer(IsHardRotate());

  ScreensaverReset(1);
  WriteLog(u"SetVolume: " + FromInt(TConfig::Volume) + u" (Max:" + FromInt(TConfig::MaxVolume) + u")");
  TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(TConfig::MaxVolume));
  if (TConfig::SaveQueue == 1) {
    TQueue::Load();
    TQueue::Save();
  }

  TPlugins::command(u"JUKE_SONG_PLAYMODE", u"");
  if (Window) Window->Focus();
  PreviousRotation = TConfig::Rotation;
  Applications::Start(u"Normal", nullptr, TInterface::LibraryText);
}

void TMain::LeaveSourceFolder() {
  // A development tree keeps its program folder "binary" beside "source". Only a component named exactly
  // "source" counts, and only an existing sibling is entered, so no other folder is ever left by mistake.
  const Text folder = platform::CurrentFolder();
  bool inSource = false;
  size_t start = 0;
  while (start <= folder.size()) {
    size_t end = folder.find(u'/', start);
    if (end == Text::npos) end = folder.size();
    if (folder.compare(start, end - start, u"source") == 0) inSource = true;
    start = end + 1;
  }
  if (!inSource) return;
  const Text binary = folder + u"/../binary";
  if (platform::KindOf(binary) != platform::FileKind::Folder) return;
  platform::ChangeFolder(binary);
}

void TMain::TidyFolders() {
  // Every failure is ignored: a folder that cannot be moved or removed stays as it is.
  const Text root = platform::CurrentFolder();
  auto path = [&](const char16_t* part) { return fs::path(ToUtf8(platform::ResolveCase(root + part))); };
  auto isFolder = [](const fs::path& p) {
    std::error_code error;
    return fs::is_directory(p, error);
  };
  std::error_code error;

  const fs::path music = path(u"/music");
  const fs::path library = path(u"/library");
  if (isFolder(music) && !fs::exists(library, error)) fs::rename(music, library, error);
  if (!fs::exists(library, error)) fs::create_directory(library, error);
  // The queue, the history and the settings are saved there; a fresh program folder may lack it.
  const fs::path data = path(u"/data");
  if (!fs::exists(data, error)) fs::create_directory(data, error);

  const fs::path thumbnails = path(u"/thumbnails");
  const fs::path cache = path(u"/cache");
  if (isFolder(thumbnails)) {
    fs::rename(thumbnails, cache, error);
  } else {
    fs::create_directories(cache, error);
    // Thumbnails are remade on demand; unpacked game files stay.
    for (const platform::FolderEntry& entry : platform::ListFolder(FromUtf8(cache.string())).entries) {
      if (entry.isFolder || !EndsWith(Lower(entry.name), u".jpg")) continue;
      fs::path file = cache / ToUtf8(entry.name);
      if (fs::is_regular_file(fs::symlink_status(file, error))) fs::remove(file, error);
    }
  }
  if (isFolder(thumbnails) && fs::is_empty(thumbnails, error) && !error) fs::remove(thumbnails, error);

  // Two names: on a file system that ignores case they are one folder.
  fs::remove_all(fs::path(ToUtf8(root + u"/FILES")), error);
  fs::remove_all(fs::path(ToUtf8(root + u"/files")), error);

  RemoveUnfinishedSaves(root);
}

void TMain::RemoveUnfinishedSaves(const Text& root) {
  // A save cut short by a crash or a kill leaves its temporary file beside the file it was meant to replace.
  // Only the folders our own saves write to, only files of the saver's naming, never through a link.
  for (const char16_t* part : {u"", u"/data", u"/library", u"/cache", u"/Screenshots", u"/language"}) {
    const Text folder = platform::ResolveCase(root + part);
    if (platform::KindOf(folder) != platform::FileKind::Folder || platform::IsLink(folder)) continue;
    for (const platform::FolderEntry& entry : platform::ListFolder(folder).entries) {
      if (entry.isFolder || entry.isLink || !platform::IsSaveTemporary(entry.name)) continue;
      const Text path = folder + u"/" + entry.name;
      if (platform::RemoveFile(path)) WriteLog(u"Removed the leftover of an unfinished save: " + path);
    }
  }
}
