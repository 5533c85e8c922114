// The page "Applications": the operator's outside programs and their command line for each event.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "frontend/outputs/Applications.h"

namespace ConfigPages {

namespace {

// The name that stands for no application: BuildApplications stops at it, so the page offers only
// "Parent" and "New Application".
constexpr char16_t kNoApplication[] = u"¤Add¤New¤";

// Each caption is also the key handed to Applications::Get and Applications::Config, so rewording
// one here changes the event looked up.
const char16_t* const kEvents[] = {u"Startup",        u"Normal",           u"CreditInsert 1", u"CreditInsert 2",
                                   u"CreditPaid",     u"GameStart Mame",   u"GameStart System", u"GameStart PC",
                                   u"GenreLock",      u"Monitor Vert",     u"Monitor Horiz",  u"ScreenSaverStart",
                                   u"Quit"};

// The executable the operator picks; empty when cancelled or when the answer is no file.
Text AskExecutable() {
  const Text answer = TFiles::Request_File(u"Select Utility", u"Execuatable Files:exe", ProgramDir());
  return !answer.empty() && TFiles::FileCheck(answer) == 1 ? answer : Text();
}

}  // namespace

void BuildApplications(TConfigPage& page) {
  page.Add(u"Parent", u"Pa");
  page.Blank();
  page.Add(u"New Application");
  page.Help(1, u"Add a new commandline utility.");
  const Text name = Applications::Get(u"Name", Text());
  if (name == kNoApplication) return;
  page.Blank();
  // With a single application there is nothing to step to, so the row is grey instead of a "<.>"
  // item.
  page.Add(u"App " + FromInt(static_cast<int64_t>(Applications::Selected)) + u": " + name,
           Applications::List.size() == 1 ? u"Gr" : u"<.>");
  page.Add(u"Exe File..");
  page.Help(1, u"Select or change your utility exe file (path include automatic).");
  page.Help(4, u"Path: " + Applications::Get(u"Path", Text()));
  page.Help(5, u"Exe: " + Applications::Get(u"Exe", Text()));
  page.Blank();
  page.Add(u"Events:", u"Pa");
  for (const char16_t* event : kEvents) {
    page.Add(event);
    // DoApplications knows an event row by the words "Command Line:" in this first help line;
    // without them Select would do nothing there.
    page.Help(1, u"Command Line: " + Applications::Get(u"Command", event));
    page.Help(3, u"Press to to edit commandline (Keyboard required).");
    page.Help(4, u"% mean the event is not used and do not run the app.");
    page.Help(5, u"Some event support speciel argument (example GameStart Mame).");
  }
}

// Works by caption rather than index, so rows may be added or moved in BuildApplications as long
// as the wording matches in both.
void DoApplications(const Text& action) {
  if (action != u"Select") return;
  const Text caption = TConfig::Captions[TConfig::Selected];
  if (caption == u"Parent") {
    Leave(u"Main", u"Applications");
  } else if (caption == u"New Application") {
    const Text file = AskExecutable();
    // A cancelled dialog gives an empty text and leaves the applications as they are.
    if (!file.empty()) Applications::Add(file);
  } else if (caption == u"Exe File..") {
    const Text file = AskExecutable();
    if (!file.empty()) Applications::Set(u"File", file);
  } else if (TConfig::Help[TConfig::Selected][0].find(u"Command Line:") != Text::npos) {
    // The caption is the event's name from kEvents.
    Applications::Config(caption);
  }
}

}  // namespace ConfigPages
