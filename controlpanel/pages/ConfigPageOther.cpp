// The page "Other Settings": what the libraries show, the screensaver and its slide show, and the log.

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"

namespace ConfigPages {

namespace {

// Upper limit for TConfig::ScreensaverDelay when it is raised on this page; 0 at the other end
// means no screensaver.
constexpr int kMostIdle = 600;

}  // namespace

// DoOther recognises each row by a piece of its caption and not by its position. Rows can
// therefore move freely, but a changed wording must be changed there too.
void BuildOther(TConfigPage& page) {
  static const char16_t* const kNoYes[] = {u"No", u"Yes"};
  // The reversed pair is for TLog::LoggingOff: the flag says that logging is off, while the row
  // asks whether events are logged.
  static const char16_t* const kYesNo[] = {u"Yes", u"No"};
  const Text& product = TLog::ProductName;
  page.Add(u"Parent", u"Pa");
  page.Blank();

  page.Add(u"Library Features:", u"Gr");
  page.Add(u"Hide Libraries? " + Named(kNoYes, TConfig::HideLibraries));
  page.Help(1, u"Jukebox GUI: Hide Libraries from the Song 00 options?");
  page.Help(2, u"Arcade GUI: Do not show the library frontscreen.");
  page.Help(3, u"Touchscreen GUI: Don't start to show the Lib screen on startup.");
  page.Add(u"Show GenreLock? " + Named(kNoYes, TConfig::ShowGenreLock));
  page.Help(1, u"Limit users to lock to a contain genre? Can been password protected.");
  page.Help(3, u"Arcade Gui: Just show after the Genre Screen in the toolbar.");
  page.Help(4, u"Jukebox Gui: Shown as a Album/Song 00 option.");
  page.Help(5, u"Touchscreen Gui: Show in the Genre Selection screen.");
  page.Blank();

  page.Add(u"Idle Features:", u"Gr");
  const int delay = TConfig::ScreensaverDelay;
  // The caption has two forms, "Show Screensaver? No" for 0 and, for example, "Show Screensaver:
  // 25" otherwise. DoOther tests for both.
  page.Add(delay == 0 ? Text(u"Show Screensaver? No") : u"Show Screensaver: " + FromInt(delay), u"<.>");
  page.Help(1, u"Show or hide the inbuildt screensaver?");
  page.Add(u"Screensaver: " + TConfig::ScreensaverType);
  page.Help(1, u"Which screensaver type would you use?");
  page.Help(2, u"- Random Colors is a Atari 2600 screen color cycle like screensaver");
  page.Help(3, u"- SlideShow show pictures from a contain folders");
  page.Help(5, u"- Warning: No SUBFOLDER or UNICODE file support (unlike library creations)");
  page.Add(u"Slideshow path..");
  page.Help(1, u"Current Slideshow path:");
  page.Help(2, TConfig::SlideshowPath);
  page.Help(4, u"The path that contain your pictures if you use the slideshow screensaver.");
  page.Help(5, u"This path would been reread when all pictures is shown and does not use subdirs.");
  page.Add(u"Go Home at Screensaver? " + Named(kNoYes, TConfig::GoHomeAtScreensaver));
  page.Help(1, u"Should it auto show frontscreen in Arcade Mode, Show Song 00 in Jukebox and");
  page.Help(2, u"Hide songlist in Touchscreen GUI?");
  page.Blank();

  page.Add(u"Log Features:", u"Gr");
  page.Add(u"Log Events? " + Named(kYesNo, TLog::LoggingOff));
  page.Help(1, u"Log most startup, queue and shutdown event. Enbale this, if something have");
  page.Help(2, u"crashed, otherwise you can just disablke this. I as developer sometimes ask");
  page.Help(3, u"for the " + Lower(product) + u".log file when some typical problems accour, so I deeper");
  page.Help(4, u"can check what it really happens.");
}

// The first matching branch wins, so the order of the tests matters. Headings such as "Idle
// Features:" match none of them and change nothing.
void DoOther(const Text& action) {
  const Text& caption = TConfig::Captions[TConfig::Selected];
  const Text lower = Lower(caption);
  if (caption == u"Parent") {
    if (action == u"Select") Leave(u"Main", u"Other Settings");
  } else if (Has(lower, u"hide libraries")) {
    // The action is not looked at, so Left, Right and Select all flip the value; the other Toggle
    // rows work the same way.
    Toggle(TConfig::HideLibraries);
  } else if (Has(lower, u"show genrelock?")) {
    Toggle(TConfig::ShowGenreLock);
  } else if (Has(caption, u"Show Screensaver?") || Has(caption, u"Show Screensaver:")) {
    // This branch has to come before the one for "screensaver:", because "show screensaver: 25"
    // contains that text too and would switch the type instead of the delay.
    int& delay = TConfig::ScreensaverDelay;
    // Steps of 5 are cut off at the limits: 598 goes up to 600, and 3 goes down to 0. Select
    // leaves the delay as it is.
    if (action == u"Right") delay = std::min(delay + 5, kMostIdle);
    if (action == u"Left") delay = std::max(delay - 5, 0);
  } else if (Has(lower, u"screensaver:")) {
    // Two types take turns. A value that is neither of them becomes "Random Colors" at the first
    // press.
    TConfig::ScreensaverType = TConfig::ScreensaverType == u"Random Colors" ? u"SlideShow" : u"Random Colors";
  } else if (Has(lower, u"slideshow path..")) {
    TConfig::SlideshowPath = TFiles::Request_Dir(u"Select the picture folder", ProgramDir());
  } else if (Has(lower, u"go home at")) {
    Toggle(TConfig::GoHomeAtScreensaver);
  } else if (Has(lower, u"log events?")) {
    // ApplySetting gets no argument, so the flag has to be flipped before the call.
    Toggle(TLog::LoggingOff);
    // The log's switch file: off moves the log aside, on moves it back.
    TLog::ApplySetting();
  }
  // Reached from every branch, also after leaving through "Parent" and when no row matched.
  TConfig::Check();
}

}  // namespace ConfigPages
