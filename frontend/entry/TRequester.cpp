// The drawn requesters: their own copy of the main loop, the keys they take each pass, and the listing of
// the folder shown.

#include "frontend/entry/TRequester.h"

#include <algorithm>

#include "core/Log.h"
#include "core/TControllers.h"
#include "frontend/draw/TPaint.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "platform/Clock.h"
#include "platform/posix/Files.h"

namespace {

constexpr char16_t kUseFolder[] = u"[Use this folder]";
constexpr char16_t kYes[] = u"Yes";
constexpr char16_t kNo[] = u"No";

Text Joined(const Text& folder, const Text& name) { return folder == u"/" ? u"/" + name : folder + u"/" + name; }

Text ParentOf(const Text& folder) {
  const size_t slash = folder.rfind(u'/');
  if (slash == Text::npos || slash == 0) return u"/";
  return folder.substr(0, slash);
}

// The folder to open at: the start itself, the folder of a start file, or the nearest folder above that
// exists; the root when none does.
Text StartFolder(Text start) {
  for (auto& c : start)
    if (c == u'\\') c = u'/';
  while (start.size() > 1 && start.back() == u'/') start.pop_back();
  if (start.empty() || start[0] != u'/') start = platform::CurrentFolder() + (start.empty() ? u"" : u"/" + start);
  while (start != u"/" && platform::KindOf(start) != platform::FileKind::Folder) start = ParentOf(start);
  return start;
}

// The extensions a filter asks for, in lower case: "mp3;*.ogg", or named kinds as the panel writes them,
// "Executable:exe;Batch Files:bat" or "Image Files:png,jpg,bmp;". Empty for any file.
std::vector<Text> Extensions(const Text& filter) {
  std::vector<Text> wanted;
  size_t from = 0;
  while (from < filter.size()) {
    size_t end = filter.find_first_of(u";,", from);
    if (end == Text::npos) end = filter.size();
    Text piece = filter.substr(from, end - from);
    from = end + 1;
    const size_t colon = piece.rfind(u':');
    if (colon != Text::npos) piece = piece.substr(colon + 1);
    piece = Lower(Trim(piece));
    if (StartsWith(piece, u"*.")) piece = piece.substr(2);
    if (!piece.empty()) wanted.push_back(piece);
  }
  return wanted;
}

bool Wanted(const Text& name, const std::vector<Text>& extensions) {
  if (extensions.empty()) return true;
  const size_t dot = name.rfind(u'.');
  const Text extension = dot == Text::npos ? Text() : Lower(name.substr(dot + 1));
  for (const Text& wanted : extensions)
    if (wanted == u"*" || (dot != Text::npos && wanted == extension)) return true;
  return false;
}

// Programs on Linux carry no extension: asking for "exe" also takes every file with its execute bit.
bool Runnable(const Text& path, const std::vector<Text>& extensions) {
  return std::find(extensions.begin(), extensions.end(), u"exe") != extensions.end() && platform::IsExecutable(path);
}

bool Fires(const Text& key, const char16_t* word, std::initializer_list<const char16_t*> actions) {
  if (key == word) return true;
  for (const char16_t* action : actions)
    if (TControllers::Keystate(action, 1) == 1) return true;
  return false;
}

bool Moves(const Text& key, const char16_t* word, const char16_t* action) {
  return key == word || TControllers::Keystate(action, 0) == 1;
}

// Only the moves stay pending while the requester runs, so that they repeat while held; anything else
// would reach the screens and the dispatcher under the requester.
void DropOtherInput() {
  auto& pending = TControllers::Pending;
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [](const auto& event) {
                                 return event->sAction != u"MoveUp (1)" && event->sAction != u"MoveDown (1)";
                               }),
                pending.end());
}

}  // namespace

Text TRequester::Ask(const Text& title, const Text& start) { return Modal(title, {}, start, 0); }

Text TRequester::AskFile(const Text& title, const Text& filter, const Text& start) {
  return Modal(title, filter, start, 1);
}

bool TRequester::Confirm(const Text& question) { return Modal(question, {}, {}, kQuestion) == kYes; }

int TRequester::Show(const Text& folder) {
  Folder = folder;
  Rows.clear();
  if (Files == 0) Rows.push_back({kUseFolder, folder, 1, 1});
  const platform::FolderListing listing = platform::ListFolder(folder);
  for (const auto& entry : listing.entries)
    if (entry.isFolder) Rows.push_back({entry.name + u"/", Joined(folder, entry.name), 1, 0});
  if (Files == 1) {
    const std::vector<Text> extensions = Extensions(Filter);
    for (const auto& entry : listing.entries)
      if (!entry.isFolder && (Wanted(entry.name, extensions) || Runnable(Joined(folder, entry.name), extensions)))
        Rows.push_back({entry.name, Joined(folder, entry.name), 0, 0});
  }
  Selected = 0;
  return 0;
}

int TRequester::Run(const Text& key) {
  const int count = static_cast<int>(Rows.size());
  if (Moves(key, u"Down", u"MoveDown (1)")) {
    Selected = std::min(Selected + 1, std::max(count - 1, 0));
  } else if (Moves(key, u"Up", u"MoveUp (1)")) {
    Selected = std::max(Selected - 1, 0);
  }

  if (Fires(key, u"Hide", {u"Hide", u"Config"}) || key == u"Cancel") {
    Result = 2;
  } else if (Fires(key, u"Select", {u"OK", u"Select", u"ActionButton1 (1)"}) && Selected < count) {
    const Row row = Rows[Selected];
    if (row.isUse == 1 || row.isDir == 0) {
      Chosen = row.Path;
      Result = 1;
    } else {
      Show(row.Path);
    }
  } else if (Fires(key, u"Parent", {u"Parent", u"ActionButton2 (1)"}) || key == u"Back") {
    if (Folder == u"/" || Files == kQuestion) {
      Result = 2;
    } else {
      const Text left = Folder;
      Show(ParentOf(Folder));
      // The folder just left stays selected, so that going up and down again is one step each.
      for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
        if (Rows[i].isUse == 0 && Rows[i].Path == left) Selected = i;
    }
  }
  DropOtherInput();
  return Result != 0 ? 1 : 0;
}

Text TRequester::Modal(const Text& title, const Text& filter, const Text& start, int files) {
  if (Active == 1) return {};
  Title = title;
  Filter = filter;
  Files = files;
  Result = 0;
  Chosen.clear();
  if (files == kQuestion) {
    // The cautious answer is the one selected.
    Folder.clear();
    Rows = {{kYes, kYes, 0, 0}, {kNo, kNo, 0, 0}};
    Selected = 1;
    WriteLog(u"Requester: " + title);
  } else {
    Show(StartFolder(start));
    WriteLog(u"Requester: " + title + u" (" + Folder + u")");
  }
  TControllers::Reset();
  TMain::ScreensaverReset(1);
  Active = 1;
  TMain::Paint();

  for (;;) {
    if (TMain::PassHook) TMain::PassHook();
    TMain::Poll(TMain::NextEventText());
    const int ticks = std::min(TMain::CountTicks(), TMain::MaxTicksPerPass);
    if (ticks > 0) TPaint::PendingTicks = ticks;
    if (Result != 0 || Run(u"") == 1) break;
    if (ticks == 0) {
      platform::GetClock().Sleep(1);
    } else {
      for (int i = 0; i < ticks; ++i) TMain::Update();
    }
  }

  Active = 0;
  const Text answer = Result == 1 ? Chosen : Text();
  WriteLog(answer.empty() ? Text(u"Requester cancelled") : u"Requester chose " + answer);
  Result = 0;
  TControllers::Reset();
  TToolbar::Check();
  return answer;
}

void TRequester::Reset() {
  Active = 0;
  Title.clear();
  Folder.clear();
  Filter.clear();
  Files = 0;
  Rows.clear();
  Selected = 0;
  Result = 0;
  Chosen.clear();
}
