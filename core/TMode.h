#pragma once
// The screen: the window sizes offered, full-screen mode, the monitor used, and the layout values that
// every screen places its elements by, loaded for the aspect ratio and orientation in use.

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

  // Rebuilds the list of offered sizes.
  static void Init();
  // Loads the layout for a listed size (below 0: the monitor's own size), a rotation in degrees and the split
  // layout when split is above 0.
  static void setElements(int mode, int rotation, int split);
  // Turns the monitor with the outside rotation tool in toolDir. Returns 0.
  static int hardwarerotate(int angle, const Text& toolDir);
  // Every class-level value back to its default (tests).
  static void Reset();
};
