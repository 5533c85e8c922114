// The command-line editor: its own copy of the main loop and the keys that edit the field and press "DONE".

#include "frontend/entry/TCommandLineEditor.h"

#include <algorithm>

#include "core/Log.h"
#include "core/TControllers.h"
#include "frontend/draw/TPaint.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"

namespace {

// Key codes.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;

// The field's keys; a typed character goes in at the cursor.
void EditField(int code, const Text& typed) {
  Text& line = TCommandLineEditor::Line;
  int& cursor = TCommandLineEditor::Cursor;
  // Line and Cursor are public, so the cursor is brought back into 0..size before any erase or
  // insert uses it as an index.
  cursor = std::clamp(cursor, 0, static_cast<int>(line.size()));
  switch (code) {
    case kBackspace:
      // The cursor steps back before the erase: in "abc" with the cursor at 2 it becomes 1 and "b"
      // goes, leaving "ac".
      if (cursor > 0) line.erase(static_cast<size_t>(--cursor), 1);
      return;
    case kDelete:
      if (cursor < static_cast<int>(line.size())) line.erase(static_cast<size_t>(cursor), 1);
      return;
    case kLeft: cursor = std::max(cursor - 1, 0); return;
    case kRight: cursor = std::min(cursor + 1, static_cast<int>(line.size())); return;
    case kHome: cursor = 0; return;
    case kEnd: cursor = static_cast<int>(line.size()); return;
    // The keys above return, so any text that comes with them is dropped; only other codes reach
    // the typing loop.
    default: break;
  }
  for (const char16_t c : typed) {
    // A command line is one line: no control characters.
    if (c < u' ' || c == u'\x7f') continue;
    // Inserts before the cursor and then steps past the new character, so several typed at once
    // keep their order.
    line.insert(static_cast<size_t>(cursor++), 1, c);
  }
}

}  // namespace

int TCommandLineEditor::Key(int code, const Text& typed) {
  // Once a result is set, later keys change nothing until Edit has read it: Return after Escape
  // still leaves 2.
  if (Active == 0 || Result != 0) return Result != 0 ? 1 : 0;
  if (code == kEscape) {
    Result = 2;
  } else if (code == kTab || code == kUp || code == kDown) {
    Focus = Focus == 0 ? 1 : 0;
  } else if (Focus == 0) {
    if (code == kReturn) {
      Focus = 1;
    } else {
      EditField(code, typed);
    }
  } else if (code == kReturn || code == kSpace) {
    Result = 1;
  }
  return Result != 0 ? 1 : 0;
}

std::optional<Text> TCommandLineEditor::Edit(const Applications_Apps::Editor& editor) {
  // A nested call must leave before the lines below overwrite the text and cursor of the editor
  // already open.
  if (Active == 1) return std::nullopt;
  Shown = editor;
  Line = editor.Line;
  Cursor = static_cast<int>(Line.size());
  Focus = 0;
  Result = 0;
  WriteLog(u"Editor: " + editor.Title);
  // Every key types or edits here; nothing pending may reach the screens under the editor.
  TControllers::Reset();
  TMain::ScreensaverReset(1);
  // Must come before the first paint, since the editor's Paint draws nothing and Key ignores keys
  // while this is 0.
  Active = 1;
  platform::StartTextInput();
  TMain::Paint();

  for (;;) {
    if (TMain::PassHook) TMain::PassHook();
    TMain::Poll(TMain::NextEventText());
    // The cap keeps a long stall from being made up with a burst of updates in one pass.
    const int ticks = std::min(TMain::CountTicks(), TMain::MaxTicksPerPass);
    if (ticks > 0) TPaint::PendingTicks = ticks;
    if (Result != 0) break;
    if (ticks == 0) {
      platform::GetClock().Sleep(1);
    } else {
      for (int i = 0; i < ticks; ++i) TMain::Update();
    }
  }

  platform::StopTextInput();
  Active = 0;
  // Read before Result is cleared below. Line keeps its text after closing; the caller gets a
  // copy.
  const bool done = Result == 1;
  WriteLog(done ? u"Editor DONE: " + Line : Text(u"Editor cancelled"));
  Result = 0;
  TControllers::Reset();
  TToolbar::Check();
  if (!done) return std::nullopt;
  return Line;
}

void TCommandLineEditor::Reset() {
  Active = 0;
  Shown = {};
  Line.clear();
  Cursor = 0;
  Focus = 0;
  Result = 0;
}
