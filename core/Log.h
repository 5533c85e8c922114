#pragma once
// The log: one line per message in "<ProductName>.log" in the program folder,
// echoed to standard output as "LOG :: " and the message. A run starts a fresh
// file. Logging is off while the setting says so, while "<ProductName>.log.no"
// exists, or once the file has grown past the size limit.

#include <cstdint>

#include "platform/Text.h"

class TLog {
 public:
  TLog() = delete;

  static inline const Text ProductName = u"Arcovex";
  // A file of exactly this size still takes messages.
  static constexpr int64_t SizeLimit = 26214400;

  // Setting: 1 turns logging off.
  static inline int LoggingOff = 0;

  static Text FileName() { return ProductName + u".log"; }
  static Text SwitchFileName() { return ProductName + u".log.no"; }

  // Writes one message (see the class comment for when nothing happens).
  static void Write(const Text& text);
  // Closes the log; the last step of every shut-down path.
  static void Close();
  // After the settings are read: logging off renames the log to the switch
  // file, logging on renames a switch file back.
  static void ApplySetting();
  static bool IsOpen();

  // Closes the log and forgets the run (tests).
  static void Reset();
};

inline void WriteLog(const Text& text) { TLog::Write(text); }
