#pragma once
// The screen: the window sizes offered, full-screen mode, the monitor used, and the layout values that
// every screen places its elements by, loaded for the aspect ratio and orientation in use.
//
// Layout files ("4x3.ini", "5x4.ini", "16x10.ini", "16x9.ini") are 8-bit text with sections "[horizontal]",
// "[vertical]" and "[split]", each ending at the first empty line. A value line is GROUP:Key=Value; ";"
// starts a comment. A value beginning with "S" is a text (a leading "S." is dropped), anything else is its
// leading decimal number, multiplied by the layout scale unless the key holds "lign", "#", "COL" or "ROW".
// "GROUP:#Key" is stored as "GROUP:Key".

#include <memory>
#include <vector>

#include "core/TObject.h"
#include "core/TVar.h"

// One window size offered to the operator.
class TResolutions : public TObject {
 public:
  int width = 0;   // pixels
  int height = 0;  // pixels
};

class TMode {
 public:
  TMode() = delete;

  static inline std::vector<std::shared_ptr<TResolutions>> Resolutions;  // sizes offered for windowed mode, sorted
  static inline int FullScreen = 0;                                      // 1 after full screen was chosen
  static inline int Monitor = 0;               // "Show GUI on Monitor: " monitor number from 1; 0 = the whole desktop
  static inline Text Aspect;                   // base name of the loaded layout: "5x4", "4x3", "16x10", "16x9" or empty
  static inline std::shared_ptr<TVar> Layout;  // the loaded layout values; none until the first load
  static inline Text Interface;                // layout group the readers use
  static inline Text Orientation;              // "H" or "V" for the loaded section, "i" appended at 180 and 270 degrees
  static inline int BuiltinLayouts = 1;        // 1 built-in layout files, 0 files read from the source folder
  // "IRotate Path.." folder of the outside rotation tool; empty = no hardware rotation
  static inline Text RotateToolDir;
  static inline int LastRotation = -1;  // last angle handed to the rotation tool

  // Rebuilds the list of offered sizes: the fixed sizes and every monitor's size in landscape form, each only
  // when smaller than the desktop, sorted by compareByNumber.
  static void Init();
  // Appends a size when it is smaller than the whole desktop in both directions.
  static void add(int width, int height);
  // -1, 0 or 1: the sizes ordered by width, then height, compared as texts with the numbers padded to four
  // digits.
  static int compareByNumber(const TResolutions& a, const TResolutions& b);
  static int getCount();
  // Width / height of listed size n (from 0). With ignoreFull 0, full screen or n = -1 give the chosen
  // monitor's size instead. An index outside the list gives 0.
  static int getWidth(int n, int ignoreFull);
  static int getHeight(int n, int ignoreFull);
  // The aspect name of a screen ("4x3", ...) from its longer side over its shorter side; empty when the ratio
  // has no layout file or a side is 0 (a monitor that went away).
  static Text CheckResolution(int width, int height);
  // The decimal text of value cut (not rounded) after `places` decimals, trailing zeros and point removed.
  static Text STR_Round(double value, int places);
  // "1.25" -> "5x4", "1.32".."1.34" -> "4x3", "1.59".."1.61" -> "16x10", "1.76".."1.78" -> "16x9"; else empty.
  static Text getFormat(const Text& ratio);
  // "1024x768 (4x3)" for listed size n; empty when its width over height has no aspect name.
  static Text getMode(int n, int ignoreFull);
  // 0 x 0 selects full screen and returns -1; otherwise windowed mode and the index of the first listed size
  // equal to width x height either way round, -1 when none.
  static int setMode(int width, int height);
  // 1 when exactly width x height is listed.
  static int findMode(int width, int height);

  // Chooses the group that getElement and getString read.
  static void setInterface(const Text& group);
  // The number of Interface + ":" + key; a missing key reads 0 (and is stored so).
  static float getElement(TextView key);
  // The text of Interface + ":" + key; a missing key reads empty.
  static Text getString(TextView key);

  // Loads the layout for a listed size (below 0: the monitor's own size), a rotation in degrees and the split
  // layout when split is above 0. A size index outside the list is refused and the loaded layout kept.
  static void setElements(int mode, int rotation, int split);
  // Turns the monitor with the outside rotation tool in toolDir. Returns 0.
  static int hardwarerotate(int angle, const Text& toolDir);
  // Every class-level value back to its default (tests).
  static void Reset();
};
