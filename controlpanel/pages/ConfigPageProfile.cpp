// The page "Profile": the emulator profiles a System library may take, read from the folder "profiles".

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TString.h"
#include "libraries/TMusic.h"
#include "platform/Stream.h"

namespace ConfigPages {

namespace {

// Counts profiles taken into the list, not files seen; names that are skipped do not use up the
// limit.
constexpr size_t kMostProfiles = 96;

// Borrows the general fields of TString: Name holds the system, Value the company, LowerCase the
// author, and Values the emulators, operating systems and file name, in that order. BuildProfile
// reads them back by the same places.
std::shared_ptr<TString> ReadProfile(const Text& folder, const Text& file) {
  auto profile = std::make_shared<TString>();
  // Sized before the two references below are taken. Growing Values later could move its elements
  // and leave those references dangling.
  profile->Values.assign(6, Text());
  Text& emulators = profile->Values[0];
  Text& systems = profile->Values[1];
  // If the file cannot be opened, the profile is still returned, with nothing but its file name
  // filled in.
  if (auto in = TStream::OpenRead(folder + file)) {
    while (!in->Eof()) {
      const Text line = in->ReadLine();
      if (line.empty()) continue;
      // Keys are trimmed and lower-cased before comparing, so their case in the file does not
      // matter; the value keeps its own.
      const Text key = Lower(Trim(TFunc::StringField(line, 1, u'=')));
      const Text value = TFunc::StringField(line, 2, u'=');
      if (key == u"hardware.system") profile->Name = value;
      if (key == u"hardware.company") profile->Value = value;
      if (key == u"profile.author") profile->LowerCase = value;
      if (!StartsWith(key, u"emulator")) continue;
      // Emulators are numbered 1 to 5; higher numbers are ignored. The names "A" and "B" end up as
      // "A :: B ".
      for (int n = 1; n <= 5; ++n) {
        const Text prefix = u"emulator." + FromInt(n);
        if (key == prefix + u".name") {
          if (!emulators.empty()) emulators += u":: ";
          emulators += value + u" ";
        }
        // The search keeps each system from being listed twice: two emulators with a Windows
        // program still give a single "Windows ".
        if (key == prefix + u".exefile.win" && !value.empty() && systems.find(u"Windows") == Text::npos)
          systems += u"Windows ";
        if (key == prefix + u".exefile.linux" && !value.empty() && systems.find(u"Linux") == Text::npos)
          systems += u"Linux ";
      }
    }
  }
  profile->Values[2] = file;
  return profile;
}

void ReadProfiles() {
  TConfig::Profiles.clear();
  const Text folder = ProgramDir() + u"/profiles/";
  for (const Text& name : TFiles::Load_Dir(ProgramDir() + u"/profiles", 0)) {
    if (TConfig::Profiles.size() >= kMostProfiles) break;
    // The extension is matched as written.
    if (!EndsWith(name, u".ini") || TFiles::FileCheck(folder + name) != 1) continue;
    TConfig::Profiles.push_back(ReadProfile(folder, name));
  }
}

}  // namespace

// Selected == -1, set by DoLibraries when it opens this page, asks for a fresh read of the folder.
// Other builds reuse the list in memory.
void BuildProfile(TConfigPage& page) {
  if (TConfig::Selected == -1) ReadProfiles();
  for (const auto& profile : TConfig::Profiles) {
    // There is no "Parent" row, so row n is Profiles[n] and Selected can be used directly as an
    // index into the list.
    if (page.Add(profile->Name) < 0) break;
    page.Help(1, u"Company: " + profile->Value);
    page.Help(2, u"Emulators Supported: " + profile->Values[0]);
    page.Help(3, u"Operativ System: " + profile->Values[1]);
    page.Help(5, u"Profile Author(s): " + profile->LowerCase);
    page.Help(7, profile->Values[2]);
  }
  // Puts the selection on the profile last taken, and replaces the -1 that asked for the read.
  TConfig::Selected = TConfig::ProfileIndex;
}

void DoProfile(const Text& action) {
  if (action != u"Select") return;
  // Without a profile there is nothing to take.
  if (TConfig::Profiles.empty()) return;
  // A negative Selected is no row, and the earlier choice is then kept.
  if (TConfig::Selected >= 0) TConfig::ProfileIndex = TConfig::Selected;
  TMusic::configDo(u"Select", TConfig::Selected);
  TConfig::Page = u"Libraries";
  // The libraries page opens at the row with index 6 rather than on "Parent", which is row 0.
  TConfig::Selected = 6;
}

}  // namespace ConfigPages
