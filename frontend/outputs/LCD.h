#pragma once
// The character display: the current rows written to a text file for LCD Smartie, or sent to a serial
// display in the form its display file describes.

#include <array>
#include <cstdint>
#include <memory>

#include "core/TVar.h"
#include "platform/Text.h"

class Tcomm;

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

  static inline TVar Templates;    // the screen templates of "LCDSmartie.ini"
  static inline TVar Values;       // placeholder key -> current text
  static inline int TemplatesRead = 0;  // 1 once "LCDSmartie.ini" was read; nothing is composed before
  static inline Text OutputTemplate;    // the display INI's "output": the form of one display update
  static inline int SongsPerPage = 0;   // queue rows of one queue page
  static inline int64_t NextFileWrite = 0;  // clock milliseconds before which the text file is not rewritten
  static inline int64_t PageTimer = 0;      // clock milliseconds at which the page timer ends
  // Marquee of a serial display: the rows as composed, the rows as shown (turned), calls since the last turn.
  static inline std::array<Text, 7> MarqueeSeen = {};
  static inline std::array<Text, 7> MarqueeShown = {};
  static inline int MarqueeStep = 0;

  static inline const Text SmartieIni = u"LCDSmartie.ini";
  static inline const Text SmartieTxt = u"LCDSmartie.txt";
  static inline const Text MatrixFolder = u"LCDMatrix";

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
  // One template with its "#KEY#" placeholders filled; empty placeholders leave no dangling "::".
  static Text Parse(const Text& source);
  // The bytes of one display update in the form of `output`, one character per byte. Without rows the
  // row placeholders are empty and the marquee does not move.
  static Text UpdateLCDString(const Text& output, const std::array<Text, 7>* rows);
  // The text padded with blanks and cut to exactly n characters.
  static Text Fill(const Text& text, int n);
  // Writes the default "LCDSmartie.ini" for the current size. Returns 0.
  static int Save();
  // Every class-level value back to its default (tests).
  static void ResetAll();

 private:
  // The folder file of LCD Smartie.
  static Text SmartieTxtPath();
  // Writes the rows to the text file; false when it could not be written.
  static bool WriteRows(int count);
  // Row n of the rows composed; empty past the last one kept.
  static Text RowText(int row);
  // A display file's note to the operator, "#NEWLINE#" between its lines.
  static void ShowInfo(const Text& info);
  // Re-runs Init while the serial port is closed and nothing can be sent, keeping the composed rows.
  static void Reopen();
  // Sends a built update to an open serial port, unless the display is the test display.
  static void SendSerial(const Text& update);
  // The one-row number display.
  static void UpdateNumber(const Text& screen);
};
