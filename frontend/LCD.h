#pragma once
// The character display: the current rows written to a text file for LCD Smartie, or sent to a serial
// display in the form its display file describes.

#include <array>
#include <memory>

#include "platform/Text.h"

class Tcomm;
class TVar;

class LCD {
 public:
  LCD() = delete;

  // Settings.
  static inline int Enable = 0;       // "Enable LCD? " 0 No, 1 SmartiLCD (text file), 2 Serial Direct
  static inline int Spare59 = 0;      // spare number, written back unchanged
  static inline int SizeX = 0;        // "LCD Size X: " columns
  static inline int SizeY = 0;        // "LCD Size Y: " rows
  static inline Text Path;            // "LCD Path.." folder of the LCD Smartie text file
  static inline int SizeByHand = 0;   // 1: the sizes are the operator's, the display file's are ignored
  static inline int ShowType = 0;     // 1: one-row number display
  static inline int ComPort = 1;      // "Serial COM Port: " 1 to 8
  static inline int Spare118 = 1000;  // spare number, written back unchanged
  static inline int DeviceId = 89;    // display id byte put in the commands sent
  // "LCD Dislay.." display file in the "LCDMatrix" folder
  static inline Text DisplayIni = u"Siliconcraft SC4D Lite.ini";

  // State.
  static inline std::shared_ptr<Tcomm> Port;  // the serial port of a serial display
  static inline int QueueOffset = 0;          // page of the queue screen, 0 first
  static inline int BlinkCount = 0;           // blink counter of the one-row number display
  static inline Text BlinkText;               // text the one-row display blinks
  static inline Text BlinkShown;              // blink text shown now
  static inline std::shared_ptr<TVar> Display;  // the display INI's keys; none until it is read
  static inline Text LastSent;                  // the last update built for the display
  static inline std::array<Text, 7> Rows = {};  // the row texts (rows 1 to 6 used)

  // Starts or restarts the output; keep 0 first writes the default templates. Returns 0.
  static int Init(int keep);
  // Composes and sends the rows of a screen; empty chooses the screen. Returns 0.
  static int Update(const Text& screen);
  // Stores a placeholder value. Returns 0.
  static int Command(const Text& key, const Text& value);
  // Sends one display-INI command to an open serial port. Returns 0.
  static int Send(const Text& raw);
  // After an input: restarts the page timer while output is on. Returns 0.
  static int Reset();
  // Every class-level value back to its default (tests).
  static void ResetAll();
};
