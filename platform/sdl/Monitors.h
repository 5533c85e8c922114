#pragma once
// The monitors of the desktop as the window system reports them. Behind a
// small interface so that tests can describe any desktop without a display.

#include <vector>

namespace platform {

// One monitor's rectangle in desktop coordinates; right and bottom lie just
// outside it.
struct MonitorBounds {
  int Handle = 0;  // the window system's number for the monitor
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Colour depth (bits per pixel) and refresh rate (Hz) of the desktop; 0 when
// unknown.
struct DesktopMode {
  int Depth = 0;
  int Refresh = 0;
};

class MonitorSource {
 public:
  virtual ~MonitorSource() = default;
  // Every monitor in the window system's order; empty when it cannot be asked.
  virtual std::vector<MonitorBounds> Monitors() = 0;
  // The mode of the primary monitor's desktop.
  virtual DesktopMode Mode() = 0;
};

// The source in use: the SDL displays unless a test installed another.
MonitorSource& GetMonitorSource();
// Installs a source (nullptr puts the SDL source back). The caller keeps
// ownership.
void SetMonitorSource(MonitorSource* source);

// SDL's video displays. Asking starts SDL's video subsystem for the question
// when nothing else has started it, so the list is known before the window.
class SdlMonitorSource : public MonitorSource {
 public:
  std::vector<MonitorBounds> Monitors() override;
  DesktopMode Mode() override;
};

// A desktop described by the test.
class FakeMonitorSource : public MonitorSource {
 public:
  std::vector<MonitorBounds> Monitors() override { return List; }
  DesktopMode Mode() override { return Desktop; }

  std::vector<MonitorBounds> List;
  DesktopMode Desktop;
};

// Installs a fake source for the lifetime of the guard (tests).
class ScopedFakeMonitors {
 public:
  ScopedFakeMonitors() { SetMonitorSource(&source_); }
  ~ScopedFakeMonitors() { SetMonitorSource(nullptr); }
  ScopedFakeMonitors(const ScopedFakeMonitors&) = delete;
  ScopedFakeMonitors& operator=(const ScopedFakeMonitors&) = delete;
  FakeMonitorSource* operator->() { return &source_; }
  FakeMonitorSource& operator*() { return source_; }

 private:
  FakeMonitorSource source_;
};

}  // namespace platform
