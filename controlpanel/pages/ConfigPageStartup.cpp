// The page "Startup/Shutdown": the queue kept over a restart, library refreshes, how the program quits and
// the visitor's shutdown-when-empty switch.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"

namespace ConfigPages {

namespace {

// One step through 0..last, Left backwards, every other word forwards.
void Cycle(int& value, int last, const Text& action) {
  value += action == u"Left" ? -1 : 1;
  // Wraps at both ends. With last = 2, Left from 0 gives -1 and then 2, and Right from 2 gives 3
  // and then 0. A stored value far above the range, such as 7, lands on 0 with either step.
  if (value < 0) value = last;
  if (value > last) value = 0;
}

}  // namespace

// The words of these captions are what DoStartup matches in lower case, so a caption and its match
// have to change together.
void BuildStartup(TConfigPage& page) {
  static const char16_t* const kNoYes[] = {u"No", u"Yes"};
  static const char16_t* const kRefresh[] = {u"No", u"StartUp", u"On Quit"};
  static const char16_t* const kQuit[] = {u"Just Quit", u"Shutdown", u"Ask"};
  static const char16_t* const kShutdown[] = {u"Hide", u"Show"};
  page.Add(u"Parent", u"Pa");
  page.Blank();
  page.Add(u"Save Queue? " + Named(kNoYes, TConfig::SaveQueue));
  page.Help(1, u"Save & Load songs in the queue when quit/start?");
  page.Help(2, u"Please Note: It does not save the current playing song.");
  page.Add(u"Auto Refresh Librarys? " + Named(kRefresh, TConfig::AutoRefresh), u"<.>");
  page.Help(1, u"Do you want to auto refresh librarys on startup or quit?");
  page.Help(2, u"Can been good on dedicated cabinet, but not as good on arcade cabs");
  page.Add(u"Quit Method: " + Named(kQuit, TConfig::QuitMethod), u"<.>");
  page.Help(1, u"Which quit method do you want to use? If you have a dedicated jukebox/arcade");
  page.Help(2, u"machine, you may mbetter to use shutdown rater than Just Quit.");
  page.Help(4, u"NB: You can allways QUIT using ALT-F4 (that does NOT shutdown).");
  page.Help(5, u"NB: You need root access to get this to work. Read install.txt to how to do that.");
  const bool simple = TConfig::SimpleMode == 1;
  page.Add(u"Shutdown when empty? " + Named(kShutdown, TConfig::ShutdownWhenEmpty), simple ? u"Gr" : u"");
  // Simple mode resets the stored value as well as greying the item, so "Hide" remains after
  // simple mode ends.
  if (simple) TConfig::ShutdownWhenEmpty = 0;
  page.Help(1, u"This featues can shutdown your machine when the last song is played finish.");
  page.Help(2, u"You can only enable this feature when a least two songs is in queue.");
  page.Help(3, u"NOTE: It auto disable on any user request, like SELECT and PARENT.");
}

// Applies one action word to the selected item. Only "Parent" insists on Select; the two-way
// settings flip on any word, and the three-way ones step back on Left and forward on anything
// else, so Select moves them on too.
void DoStartup(const Text& action) {
  const Text caption = Lower(TConfig::Captions[TConfig::Selected]);
  if (caption == u"parent") {
    if (action == u"Select") Leave(u"Main", u"Startup/Shutdown");
  } else if (Has(caption, u"save queue")) {
    // Any value other than 1 counts as off and becomes 1, so the result is always 0 or 1.
    TConfig::SaveQueue = TConfig::SaveQueue == 1 ? 0 : 1;
  } else if (Has(caption, u"shutdown when")) {
    TConfig::ShutdownWhenEmpty = TConfig::ShutdownWhenEmpty == 1 ? 0 : 1;
  } else if (Has(caption, u"refresh l")) {
    // The 2 is the last index of kRefresh in BuildStartup; a name added there needs this limit
    // raised. The quit method depends on kQuit in the same way.
    Cycle(TConfig::AutoRefresh, 2, action);
  } else if (Has(caption, u"quit method:")) {
    Cycle(TConfig::QuitMethod, 2, action);
  }
  TConfig::Check();
}

}  // namespace ConfigPages
