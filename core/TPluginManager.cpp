/*
 * Runs the plug-in window as a modal loop and draws it. TPlugins::config opens the window, then
 * alternates the Pass callback with Run until Run returns 1, and saves the settings. Run turns
 * keys and controller states into focus moves, selection changes and presses; Paint draws from the
 * same class-level state. Current indexes TPlugins::List, and Usable decides for input and drawing
 * alike which gadgets are active.
 */
#include "core/TPluginManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TPlugins.h"
#include "platform/Clock.h"
#include "platform/Stream.h"
#include "platform/draw/Draw2D.h"
#include "platform/freetype/Font.h"

using platform::Draw2D;

namespace {

// The window's size and the gadgets' places inside it, in pixels at scale 1.
constexpr int kWidth = 550;
constexpr int kHeight = 300;
constexpr int kTitleBar = 22;
struct Box {
  int X, Y, W, H;
};
constexpr Box kCombo = {175, 10, 200, 22};
constexpr Box kPanel = {15, 50, 510, 160};
// The button places are written as the panel's origin plus an offset inside it: 15 + 135 and 50 +
// 110 put this one at 150, 160. Moving the panel means changing these sums too.
constexpr Box kConfigure = {15 + 135, 50 + 110, 80, 25};
constexpr Box kToggle = {15 + 295, 50 + 110, 80, 25};
constexpr Box kDone = {235, 230, 80, 25};
// How long the notice that no plug-in was found stays before the window closes by itself.
constexpr int64_t kNoticeMs = 3000;

// Null when nothing is chosen or the index is outside the list. The pointer refers to the list's
// own element, so use it at once and do not keep it across a change of the list.
const std::shared_ptr<TPlugins>* Chosen() {
  const int i = TPluginManager::Current;
  if (i < 0 || i >= static_cast<int>(TPlugins::List.size())) return nullptr;
  return &TPlugins::List[static_cast<size_t>(i)];
}

bool Pressed(const Text& key, const char16_t* word, const char16_t* action) {
  return key == word || TControllers::Keystate(action, 1) == 1;
}

// With no plug-in only DONE works. While a plug-in's dialog is open only the combo box does, which
// also keeps DONE from closing the window under it.
bool Usable(int gadget) {
  if (!Chosen()) return gadget == TPluginManager::DoneButton;
  if (TPluginManager::Busy == 1) return gadget == TPluginManager::ComboBox;
  if (gadget == TPluginManager::ConfigureButton) return TPluginManager::ConfigureEnabled();
  return true;
}

// The next gadget in that direction that can take the focus; the focus stays where it is at either end.
void MoveFocus(int step) {
  // The gadget numbers are walked as one run from ComboBox to DoneButton, so a new gadget needs a
  // number between them. A step of 0 would loop forever on an unusable gadget.
  for (int g = TPluginManager::Focus + step; g >= TPluginManager::ComboBox && g <= TPluginManager::DoneButton;
       g += step) {
    if (Usable(g)) {
      TPluginManager::Focus = g;
      return;
    }
  }
}

void Toggle() {
  const auto* chosen = Chosen();
  if (!chosen) return;
  const TPlugins& plugin = **chosen;
  // Every plug-in of the name follows the chosen one's new state.
  TPlugins::SetEnable(plugin.Name, plugin.enable ? 0 : 1);
  WriteLog(u"Window Activitad");
}

void Configure() {
  const auto* chosen = Chosen();
  if (!chosen || !TPluginManager::ConfigureEnabled()) return;
  // Set before the call, because ConfigureEnabled is false while Busy is 1: a press arriving
  // during the dialog cannot start a second one.
  TPluginManager::Busy = 1;
  // The plug-in's own dialog runs inside this call.
  TPlugins::Configure((*chosen)->Name);
  TPluginManager::Busy = 0;
}

void Press(int gadget) {
  // Run passes the focused gadget unchecked, so this test is what stops a press on a disabled one.
  if (!Usable(gadget)) return;
  switch (gadget) {
    case TPluginManager::ConfigureButton:
      Configure();
      break;
    case TPluginManager::ToggleButton:
      Toggle();
      break;
    case TPluginManager::DoneButton:
      TPluginManager::Done = 1;
      break;
    default:
      break;
  }
}

// The window's own font, made once from the embedded face.
const std::shared_ptr<platform::Font>& WindowFont() {
  // Loaded on first use; tried again while the embedded files are not there yet.
  static std::shared_ptr<platform::Font> font;
  if (!font) {
    if (auto stream = TStream::OpenRead(u"incbin::normal.ttf"))
      font = platform::Font::Load(std::make_shared<const std::string>(stream->Bytes()), 14);
  }
  return font;
}

// Drawing in window pixels: origin and scale of the window on the canvas.
struct Place {
  float X = 0, Y = 0, S = 1;
  void Fill(const Box& b, int r, int g, int bl) const {
    Draw2D::SetColor(r, g, bl);
    Draw2D::DrawRect(X + b.X * S, Y + b.Y * S, b.W * S, b.H * S);
  }
  void Frame(const Box& b, int r, int g, int bl) const {
    Draw2D::SetColor(r, g, bl);
    // The 1 taken off keeps the right and bottom lines inside the box: at scale 1 the combo box,
    // 200 wide from 175, has its right line at 374.
    const float x1 = X + b.X * S, y1 = Y + b.Y * S, x2 = x1 + b.W * S - 1, y2 = y1 + b.H * S - 1;
    Draw2D::DrawLine(x1, y1, x2, y1);
    Draw2D::DrawLine(x2, y1, x2, y2);
    Draw2D::DrawLine(x2, y2, x1, y2);
    Draw2D::DrawLine(x1, y2, x1, y1);
  }
  void Write(const Text& text, float x, float y, int r, int g, int bl) const {
    Draw2D::SetColor(r, g, bl);
    Draw2D::DrawText(text, X + x * S, Y + y * S);
  }
  // Text centred in the box.
  void Centre(const Text& text, const Box& b, int r, int g, int bl) const {
    // Measured in canvas pixels and divided by S to get window pixels, since Write multiplies by S
    // again. At S = 0.5 a text 40 pixels wide counts as 80 and exactly fills a button 80 wide.
    const float w = static_cast<float>(Draw2D::TextWidth(text)) / S;
    const float h = static_cast<float>(Draw2D::TextHeight(text)) / S;
    Write(text, b.X + (b.W - w) / 2, b.Y + (b.H - h) / 2, r, g, bl);
  }
};

void PaintButton(const Place& at, const Box& box, const Text& caption, int gadget) {
  const bool usable = Usable(gadget);
  // A gadget that holds the focus but cannot be used is drawn without the highlight.
  const bool focused = TPluginManager::Focus == gadget && usable;
  at.Fill(box, focused ? 70 : 56, focused ? 90 : 60, focused ? 140 : 72);
  at.Frame(box, focused ? 255 : 130, focused ? 220 : 130, focused ? 0 : 140);
  const int shade = usable ? 255 : 120;
  at.Centre(caption, box, shade, shade, shade);
}

}  // namespace

void TPlugins::config() {
  // The test of Open keeps a call made from inside the loop from starting a second window and
  // resetting the state of the first.
  if (Enabled == 0 || TPluginManager::Open == 1) return;
  TPluginManager::Open = 1;
  TPluginManager::Done = 0;
  TPluginManager::Busy = 0;
  TPluginManager::Current = List.empty() ? -1 : 0;
  TPluginManager::Focus = List.empty() ? TPluginManager::DoneButton : TPluginManager::ComboBox;
  // 0 means no deadline; Run compares the clock only with other values.
  TPluginManager::ClosesAt = 0;
  if (List.empty()) {
    WriteLog(u"Plugin Manager: no plugin was found in " + Folder);
    TPluginManager::ClosesAt = platform::GetClock().Millis() + kNoticeMs;
  }
  // The key that opened the window must not press anything in it.
  TControllers::Reset();
  // Without a Pass callback the loop is skipped, so the window closes again at once. Pass goes
  // first, then Run handles the input of that round.
  while (TPluginManager::Pass) {
    TPluginManager::Pass();
    if (TPluginManager::Run(u"") == 1) break;
  }
  TPluginManager::Open = 0;
  TControllers::Reset();
  // With nothing listed there is nothing to save, and the flags of plug-ins missing just now stay.
  if (List.empty()) return;
  if (Save(ProgramDir() + u"/" + SettingsFile) == 0) WriteLog(u"Plugin settings could not be saved: " + SettingsFile);
}

int TPluginManager::Run(const Text& key) {
  if (Open == 0) return 1;
  // A notice opened at clock value 10000 ends the window at 13000. DONE can close it earlier.
  if (ClosesAt != 0 && platform::GetClock().Millis() >= ClosesAt) Done = 1;
  if (Done == 1) return 1;

  if (Pressed(key, u"Up", u"MoveUp (1)")) MoveFocus(-1);
  if (Pressed(key, u"Down", u"MoveDown (1)")) MoveFocus(1);
  const bool left = Pressed(key, u"Left", u"MoveLeft (1)");
  const bool right = Pressed(key, u"Right", u"MoveRight (1)");
  if (left || right) {
    // If both directions are held, right wins.
    const int step = right ? 1 : -1;
    if (Focus == ComboBox && Current >= 0) {
      // The combo box's selection change: the labels and buttons follow the newly chosen plug-in.
      Current = std::clamp(Current + step, 0, static_cast<int>(TPlugins::List.size()) - 1);
    } else if (Focus == ConfigureButton || Focus == ToggleButton) {
      const int other = Focus == ConfigureButton ? ToggleButton : ConfigureButton;
      // Right is accepted only towards the toggle button and left only towards the configure
      // button, so the focus does not wrap round. From the toggle button, left does nothing while
      // the plug-in is disabled.
      if ((step > 0) == (other == ToggleButton) && Usable(other)) Focus = other;
    }
  }
  // The controller's own "Select" state is asked only in a round without a key name, so a round
  // that brings another key does not also press through it.
  if (Pressed(key, u"Select", u"OK") || (key.empty() && TControllers::Keystate(u"Select", 1) == 1)) Press(Focus);
  // A press or an outside change can leave the focus on a gadget that is no longer usable. The
  // configure button hands it forward, the others backward; if none is usable that way it stays.
  if (!Usable(Focus)) MoveFocus(Focus == ConfigureButton ? 1 : -1);
  return Done;
}

Text TPluginManager::Title() { return TLog::ProductName + u" :: Plugin Mananager"; }

Text TPluginManager::ComboText() {
  const auto* chosen = Chosen();
  return chosen ? (*chosen)->Name : Text();
}

Text TPluginManager::Label(int line) {
  const auto* chosen = Chosen();
  // Without a plug-in the first line carries the notice and the other three are empty, so Paint
  // can ask for all four in either case.
  if (!chosen) return line == 1 ? u"No plugin was found in the folder \"" + TPlugins::Folder + u"\"" : Text();
  const TPlugins& p = **chosen;
  switch (line) {
    case 1:
      return u"NAME: " + p.Name;
    case 2:
      return u"AUTHOR: " + p.Author;
    case 3:
      return u"VERSION: " + p.Version;
    case 4:
      return u"DESTRIPTION: " + p.Destription;
    default:
      return {};
  }
}

Text TPluginManager::ToggleText() {
  const auto* chosen = Chosen();
  // The caption names the present state, not what a press would do: "Enabled" is shown on a button
  // that disables.
  return chosen && (*chosen)->enable ? u"Enabled" : u"Disabled";
}

bool TPluginManager::ConfigureEnabled() {
  const auto* chosen = Chosen();
  return chosen && (*chosen)->enable && Busy == 0;
}

void TPluginManager::Paint() {
  if (Open == 0 || !Draw2D::Backend()) return;
  // Style, viewport and font are saved here and put back at the end, because the window is drawn
  // over a picture whose settings must survive. A return added in between would leave the window's
  // settings in force.
  const platform::DrawStyle style = Draw2D::Style();
  const platform::ClipRect viewport = Draw2D::GetViewport();
  const std::shared_ptr<platform::Font> font = Draw2D::GetImageFont();
  const int cw = Draw2D::Width();
  const int ch = Draw2D::Height();
  Draw2D::SetViewport(0, 0, cw, ch);
  Draw2D::SetScale(1, 1);
  Draw2D::SetRotation(0);
  Draw2D::SetHandle(0, 0);
  Draw2D::SetAlpha(1);
  Draw2D::SetBlend(platform::BlendMode::Solid);
  Draw2D::SetImageFont(WindowFont());

  // Centred on the canvas; a canvas too small for the window gets it shrunk to fit.
  Place at;
  // The title bar counts twice because the body alone is centred and the bar sits above it, so the
  // same room is needed on both sides. A canvas of 275 x 480 gives S = 0.5, X = 0 and Y = 165,
  // with the bar starting at 154.
  at.S = std::min({1.0f, static_cast<float>(cw) / kWidth, static_cast<float>(ch) / (kHeight + 2 * kTitleBar)});
  at.X = cw / 2.0f - kWidth * at.S / 2;
  at.Y = ch / 2.0f - kHeight * at.S / 2;

  at.Fill({0, -kTitleBar, kWidth, kTitleBar}, 30, 60, 120);
  at.Write(Title(), 8, -kTitleBar + 3, 255, 255, 255);
  at.Fill({0, 0, kWidth, kHeight}, 40, 42, 50);
  at.Frame({0, -kTitleBar, kWidth, kHeight + kTitleBar}, 130, 130, 140);

  at.Fill(kCombo, 20, 20, 26);
  at.Frame(kCombo, Focus == ComboBox && Usable(ComboBox) ? 255 : 130, Focus == ComboBox ? 220 : 130,
           Focus == ComboBox ? 0 : 140);
  at.Write(ComboText(), kCombo.X + 6, kCombo.Y + 3, 255, 255, 255);
  // The arrows appear only on the side where Left or Right still has a plug-in to move to; with
  // Current at -1 neither is drawn.
  if (Current > 0) at.Write(u"<", kCombo.X - 14, kCombo.Y + 3, 200, 200, 200);
  if (Current >= 0 && Current + 1 < static_cast<int>(TPlugins::List.size()))
    at.Write(u">", kCombo.X + kCombo.W + 6, kCombo.Y + 3, 200, 200, 200);

  at.Frame(kPanel, 130, 130, 140);
  // Covers part of the frame's top line with the window's background colour, so that the caption
  // "Info" sits in a gap. It must follow the frame and precede the text.
  at.Fill({kPanel.X + 10, kPanel.Y - 8, 40, 16}, 40, 42, 50);
  at.Write(u"Info", kPanel.X + 14, kPanel.Y - 9, 220, 220, 220);
  for (int line = 1; line <= 4; ++line)
    at.Write(Label(line), kPanel.X + 10, static_cast<float>(kPanel.Y + 20 * line), 230, 230, 230);

  if (Chosen()) {
    PaintButton(at, kConfigure, u"Configure", ConfigureButton);
    PaintButton(at, kToggle, ToggleText(), ToggleButton);
  }
  PaintButton(at, kDone, u"DONE", DoneButton);

  Draw2D::SetImageFont(font);
  Draw2D::SetScale(style.ScaleX, style.ScaleY);
  Draw2D::SetRotation(style.Rotation);
  Draw2D::SetHandle(style.HandleX, style.HandleY);
  Draw2D::SetColor(style.Red, style.Green, style.Blue);
  Draw2D::SetAlpha(style.Alpha);
  Draw2D::SetBlend(style.Blend);
  Draw2D::SetViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
}

void TPluginManager::Reset() {
  Open = 0;
  Current = -1;
  Focus = ComboBox;
  Busy = 0;
  Done = 0;
  ClosesAt = 0;
  // With Pass cleared, config has no loop to run until a callback is set again.
  Pass = nullptr;
}
