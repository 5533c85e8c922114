#pragma once
// One outside program registered by the operator, with its command line per system event.

#include <memory>
#include <vector>

#include "core/TObject.h"
#include "core/TString.h"

class Applications_Apps : public TObject {
 public:
  Text Name;         // the executable's file name without extension
  Text Path;         // folder of the executable, without a trailing "/"
  Text ExeFile;      // the executable's file name with extension
  int Argument = 0;  // reported by the editor's "Arg" field; never set
  int AppWait = 0;   // stored and loaded with the application; decides nothing
  Text LastExe;      // the command line last started for this application
  // One entry per event: Name the event, Value the command line.
  std::vector<std::shared_ptr<TString>> Commands;

  // Replaces this application with its lines of the settings block. Returns 0.
  int Load(TStream& stream);
  // Writes this application's lines of the settings block. Returns 0.
  int Save(TStream& stream) const;
};
