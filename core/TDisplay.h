#pragma once
// The monitors of the desktop, so the window can open on the monitor the
// operator chose and the layouts can be sized to it. The monitor functions
// count monitors from 0; a monitor's `id` counts from 1.

#include <vector>

#include "core/TObject.h"

// A monitor rectangle as the window system reports it; right and bottom lie
// just outside it.
class TRect : public TObject {
 public:
  int rLeft = 0;
  int rTop = 0;
  int rRight = 0;
  int rBottom = 0;
};

// One monitor.
class TDisplay : public TObject {
 public:
  int id = 0;      // position in the monitor list, from 1
  int handle = 0;  // the window system's number for the monitor
  int x = 0;       // top-left corner in desktop coordinates
  int y = 0;
  int width = 0;  // pixels
  int height = 0;

  // The monitor list in the window system's order, as the last
  // RefreshMonitors found it. Defined in the source file: a vector of the
  // class cannot be defined inside the class, where the class is incomplete.
  static std::vector<TDisplay> List;

  // Empties the monitor list (tests).
  static void Reset() { List.clear(); }
};

// Empties the monitor list and asks the window system again. Runs before the
// list is read, and after screen-mode, window and rotation changes.
void RefreshMonitors();
// The number of monitors the window system reports now.
int CountMonitors();
// Left / top edge of monitor n (below 0: the first monitor); 0 when there is
// no such monitor.
int MonitorX(int n);
int MonitorY(int n);
// Width / height of monitor n; n = -1 gives the whole virtual desktop (the
// union of all monitors, asked now); 0 when there is no such monitor.
int MonitorWidth(int n);
int MonitorHeight(int n);
// MonitorWidth and MonitorHeight of n, with the desktop's colour depth in bits
// per pixel and its refresh rate in Hz.
void GetMonitorMode(int& width, int& height, int& depth, int& refresh, int n);
