#pragma once
// One outside program registered by the operator, with its command line per system event.

#include <memory>
#include <vector>

#include "core/TObject.h"
#include "core/TString.h"

namespace platform {
class ChildProcess;
}

class Applications_Apps : public TObject {
 public:
  // What the command-line editor shows: placed on the main canvas, holding one line to edit.
  struct Editor {
    Text Title;            // window title
    int Left = 0;          // window place and size on the main canvas
    int Top = 0;
    int Width = 550;
    int Height = 300;
    Text Label = u"Command Line: ";
    Text Line;             // the field's text when the window opens
    Text Help;             // the help panel's text for the event
    Text Button = u"DONE";
  };

  Text Name;         // the executable's file name without extension
  Text Path;         // folder of the executable, without a trailing "/"
  Text ExeFile;      // the executable's file name with extension
  int Argument = 0;  // reported by the editor's "Arg" field; never set
  int AppWait = 0;   // stored and loaded with the application; decides nothing
  // The process last started for this application; none before the first start.
  std::shared_ptr<platform::ChildProcess> Process;
  Text LastExe;      // the command line last started for this application
  // One entry per event: Name the event, Value the command line.
  std::vector<std::shared_ptr<TString>> Commands;

  // The command line of the first entry for the event; "%" (unused) when there is none.
  Text Get(const Text& event) const;
  // Sets or appends the event's entry; an empty command line removes it. Returns 0.
  int Set(const Text& event, const Text& commandLine);
  // The command-line editor for the event: "DONE" stores the field (an empty one removes the entry); a
  // cancel changes nothing. Returns 0.
  int Config(const Text& event);
  // Starts the program with the command line split into arguments, unless it is the line started last.
  void Execute(const Text& commandLine, const Text& event);
  // Starts the program with these arguments (the program's name not among them), unless the line they make
  // is the one started last.
  void Execute(const std::vector<Text>& arguments, const Text& event);
  // Waits for the process last started: until it ends or writes an error line, then ends it. Returns 0.
  int Wait();
  // Replaces this application with its lines of the settings block. Returns 0.
  int Load(TStream& stream);
  // Writes this application's lines of the settings block. Returns 0.
  int Save(TStream& stream) const;

  // The editor's help text for an event: the placeholders its command lines may use.
  static Text HelpText(const Text& event);
};
