#pragma once
// The operator's outside programs. Each application has one command line per system event; raising an
// event starts every application that has a command line for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/outputs/Applications_Apps.h"

class Applications {
 public:
  Applications() = delete;

  // The applications in the order added or loaded
  static inline std::vector<std::shared_ptr<Applications_Apps>> List;
  static inline int Selected = 1;  // number from 1 of the application the panel shows
  // The command-line editor in use: the drawn one, installed at start-up, or a test's script. It gives the
  // field's text when "DONE" is pressed, none when cancelled; without one nothing is edited.
  static inline std::function<std::optional<Text>(const Applications_Apps::Editor&)> EditorHook;

  // Raises an event: starts the applications bound to it, filling their command lines from the game information
  // block (none for none) and the library text. Returns 0.
  static int Start(const Text& event, const std::vector<uint8_t>* block, const Text& library);
  // Appends an application made from an executable's path and selects it. Returns 0.
  static int Add(const Text& path);
  // Field "File": the selected application takes the executable's path; other fields change nothing. Returns 0.
  static int Set(const Text& field, const Text& value);
  // A field of the selected application: "Name", "Path", "Exe", "Arg" or "Command" (its line for the event).
  static Text Get(const Text& field, const Text& event);
  // Opens the command-line editor of the selected application for the event. Returns 0.
  static int Config(const Text& event);
  // Replaces the list with the applications block of the settings file. Returns 0.
  static int Load(TStream& stream);
  // Writes the applications block: the count, then each application. Returns 0.
  static int Save(TStream& stream);
  // The text in double quotes when it holds a blank, else unchanged.
  static Text addQuote(const Text& text);
  // Every class-level value back to its default (tests).
  static void Reset();
};
