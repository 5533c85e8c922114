// The colour theme of the frame: what the fades of the tick move toward.

#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "core/TLanguage.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"

int TMain::Colors() {
  if (ScreensaverActive == 0 && ScreenBlank == 0) {
    TColors::Speed = 2;
    if (TConfig::Open == 1) {
      const bool libraryPage = TConfig::Page == u"Music" || TConfig::Page == u"Settings";
      const bool known = TMusic::ConfigLibrary < static_cast<int>(TMusic::Libraries.size());
      TColors::useColor(libraryPage && known ? FromInt(TMusic::ConfigLibrary) : Text(u"Main"), 0);
      return 0;
    }
    const bool main = (TInterface::CurrentLibrary == -1 && TToolbar::PressFrames == 0) ||
                      TInterface::AtMainPage == 1 || TMusic::Libraries.empty() || TConfig::OnlyThisColor == 1;
    if (main) {
      TColors::useColor(u"Main", 0);
    } else if (!(TToolbar::PressFrames != 0 && TInterface::PageStyle == u"frontpage")) {
      // While a press leaves the front page, the front page's colours stay until the library shows.
      TColors::useColor(FromInt(TInterface::CurrentLibrary), 0);
    }
    return 0;
  }
  TColors::Speed = 1;
  if (ScreenBlank == 1) {
    TColors::useColor(u"Blank", 0);
  } else if (TConfig::ScreensaverType == u"Random Colors") {
    TColors::useColor(u"Saver", 0);
    TStatus::BusyText = TLanguage::getWord(u"main.Screensaver");
  } else {
    ScreenBlank = 1;
    TColors::useColor(u"Blank", 0);
  }
  return 0;
}
