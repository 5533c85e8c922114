// The applications block of the settings file: the count, then per application its name, "folder|wait",
// executable and number of command lines, then an event name and a command line per entry.

#include "frontend/outputs/Applications.h"
#include "platform/Stream.h"

int Applications_Apps::Load(TStream& stream) {
  Commands.clear();
  Name = stream.ReadLine();
  const Text pathLine = stream.ReadLine();
  // A folder name may hold a "|"; the wait field is the last one.
  const size_t bar = pathLine.rfind(u'|');
  Path = pathLine.substr(0, bar);
  AppWait = bar == Text::npos ? 0 : ParseInt(TextView(pathLine).substr(bar + 1));
  ExeFile = stream.ReadLine();
  const int count = ParseInt(stream.ReadLine());
  // A damaged count must not make up entries from the end of the file.
  for (int n = 0; n < count && !stream.Eof(); ++n) {
    auto entry = std::make_shared<TString>();
    entry->Name = stream.ReadLine();
    entry->Value = stream.ReadLine();
    Commands.push_back(std::move(entry));
  }
  return 0;
}

int Applications_Apps::Save(TStream& stream) const {
  stream.WriteLine(Name);
  stream.WriteLine(Path + u"|" + FromInt(AppWait));
  stream.WriteLine(ExeFile);
  stream.WriteLine(FromInt(static_cast<int64_t>(Commands.size())));
  for (const auto& entry : Commands) {
    stream.WriteLine(entry->Name);
    stream.WriteLine(entry->Value);
  }
  return 0;
}

int Applications::Load(TStream& stream) {
  List.clear();
  const int count = ParseInt(stream.ReadLine());
  for (int n = 0; n < count && !stream.Eof(); ++n) {
    auto app = std::make_shared<Applications_Apps>();
    app->Load(stream);
    List.push_back(std::move(app));
  }
  return 0;
}

int Applications::Save(TStream& stream) {
  stream.WriteLine(FromInt(static_cast<int64_t>(List.size())));
  for (const auto& app : List) app->Save(stream);
  return 0;
}
