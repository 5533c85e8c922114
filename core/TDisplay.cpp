/*
 * Keeps a snapshot of the monitors and answers questions about their position and size.
 * RefreshMonitors fills TDisplay::List from the monitor source, and the per-monitor functions look
 * up that list by id, so they give 0 until it has run. The monitor count, the virtual desktop and
 * the colour mode bypass the list and ask the source directly, so they can differ from it until
 * the next refresh.
 */
#include "core/TDisplay.h"

#include <algorithm>

#include "platform/sdl/Monitors.h"

std::vector<TDisplay> TDisplay::List;

namespace {

// The pointer leads into List itself and is good only until the list is next cleared or refilled.
const TDisplay* MonitorWithId(int id) {
  for (const TDisplay& display : TDisplay::List) {
    if (display.id == id) return &display;
  }
  return nullptr;
}

// The smallest rectangle holding every monitor; all 0 without monitors.
TRect VirtualDesktop() {
  const std::vector<platform::MonitorBounds> monitors = platform::GetMonitorSource().Monitors();
  TRect desktop;
  if (monitors.empty()) return desktop;
  // Starting from a real monitor rather than from zeros keeps the origin out of the union when no
  // monitor touches it. Monitors spanning 0 to 1920 and -1280 to 0 give left -1280 and right 1920,
  // a width of 3200.
  desktop.rLeft = monitors.front().Left;
  desktop.rTop = monitors.front().Top;
  desktop.rRight = monitors.front().Right;
  desktop.rBottom = monitors.front().Bottom;
  for (const platform::MonitorBounds& monitor : monitors) {
    desktop.rLeft = std::min(desktop.rLeft, monitor.Left);
    desktop.rTop = std::min(desktop.rTop, monitor.Top);
    desktop.rRight = std::max(desktop.rRight, monitor.Right);
    desktop.rBottom = std::max(desktop.rBottom, monitor.Bottom);
  }
  return desktop;
}

}  // namespace

void RefreshMonitors() {
  TDisplay::List.clear();
  for (const platform::MonitorBounds& monitor : platform::GetMonitorSource().Monitors()) {
    TRect rect;
    rect.rLeft = monitor.Left;
    rect.rTop = monitor.Top;
    rect.rRight = monitor.Right;
    rect.rBottom = monitor.Bottom;
    TDisplay display;
    // The id is taken before the push, so the first monitor gets 1. The lookups rely on this when
    // they search for n + 1.
    display.id = static_cast<int>(TDisplay::List.size()) + 1;
    display.handle = monitor.Handle;
    display.x = rect.rLeft;
    display.y = rect.rTop;
    display.width = rect.rRight - rect.rLeft;
    display.height = rect.rBottom - rect.rTop;
    TDisplay::List.push_back(display);
  }
}

int CountMonitors() { return static_cast<int>(platform::GetMonitorSource().Monitors().size()); }

int MonitorX(int n) {
  const TDisplay* display = MonitorWithId(n < 0 ? 1 : n + 1);
  return display ? display->x : 0;
}

int MonitorY(int n) {
  const TDisplay* display = MonitorWithId(n < 0 ? 1 : n + 1);
  return display ? display->y : 0;
}

int MonitorWidth(int n) {
  // Only -1 means the whole desktop; a lower n becomes an id below 1, which no monitor has, and
  // gives 0.
  if (n == -1) {
    const TRect desktop = VirtualDesktop();
    return desktop.rRight - desktop.rLeft;
  }
  const TDisplay* display = MonitorWithId(n + 1);
  return display ? display->width : 0;
}

int MonitorHeight(int n) {
  if (n == -1) {
    const TRect desktop = VirtualDesktop();
    return desktop.rBottom - desktop.rTop;
  }
  const TDisplay* display = MonitorWithId(n + 1);
  return display ? display->height : 0;
}

void GetMonitorMode(int& width, int& height, int& depth, int& refresh, int n) {
  width = MonitorWidth(n);
  height = MonitorHeight(n);
  // The mode is asked without a monitor number, so depth and refresh are the same for every n,
  // even one whose width and height come back as 0.
  const platform::DesktopMode mode = platform::GetMonitorSource().Mode();
  depth = mode.Depth;
  refresh = mode.Refresh;
}
