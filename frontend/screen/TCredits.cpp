/*
 * Keeps the balance of pay mode and words it for the screen. Add raises Credits and then has the
 * toolbar checked against the new balance, Check compares the balance with a cost and can deduct
 * it, and Info turns the balance, a cost or the game time into a text. All of them share the
 * static members, so a purchase shows in the next text.
 */
#include "frontend/screen/TCredits.h"

#include "controlpanel/TConfig.h"
#include "core/TLanguage.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"

namespace {

constexpr int kCoinMessageTicks = 70;
constexpr int kInfoTicksPerText = 120;

// The Jukebox GUI shows an accepted coin among its own messages.
void ShowCoinInJukebox() { TJukebox::Action(u"Coin"); }

}  // namespace

int TCredits::Add(int n) {
  Credits += n;
  if (TConfig::GuiMode != u"Jukebox") {
    TStatus::Add(TLanguage::getWord(u"main.CoinAccepted"), u"", kCoinMessageTicks, 2);
  } else {
    ShowCoinInJukebox();
  }
  // Buttons such as "AddSong" depend on what the credits now cover.
  TToolbar::Check();
  return 0;
}

int TCredits::Check(int kind, int take) {
  // SongCost alone decides free mode: at 0 a play-next choice is free too, whatever NextSongCost
  // holds.
  if (SongCost == 0) return 1;
  const int cost = kind == 0 ? SongCost : NextSongCost;
  // A refusal takes nothing. With 3 credits and costs of 2 and 5, kind 1 is refused and leaves 3,
  // while kind 0 with take 1 leaves 1.
  if (Credits < cost) return 0;
  if (take == 1) Credits -= cost;
  return 1;
}

Text TCredits::Info(int rotate, int kind) {
  if (rotate == 1) {
    if (++InfoTicks >= kInfoTicksPerText) {
      InfoTicks = 0;
      ++InfoStep;
    }
    // Texts whose value is 0 do not apply and are passed over.
    if (InfoStep == 1 && SongCost == 0) InfoStep = 2;
    // The checks run in rising order so that one call can pass over several texts.
    if (InfoStep == 2 && NextSongCost == 0) InfoStep = 3;
    if (InfoStep == 3 && TConfig::PlaytimePerCredit == 0) InfoStep = 0;
    if (InfoStep > 3) InfoStep = 0;
  }
  int number = 0;
  if (rotate == 1) {
    number = InfoStep;
  } else if (rotate == 0) {
    number = kind;
  } else {
    return {};
  }
  Text word;
  int value = 0;
  switch (number) {
    case 0:
      word = TLanguage::getWord(Credits > 1 ? u"main.Credits" : u"main.Credit");
      value = Credits;
      break;
    case 1:
      word = TLanguage::getWord(u"main.songcost");
      value = SongCost;
      break;
    case 2:
      word = TLanguage::getWord(u"main.songnext");
      value = NextSongCost;
      break;
    case 3:
      word = TLanguage::getWord(u"games.gametime");
      value = TConfig::PlaytimePerCredit;
      break;
    default:
      return {};
  }
  return word + TLanguage::Colon + u" " + TLanguage::ReverseNumber(FromInt(value));
}

void TCredits::Reset() {
  Credits = 0;
  SongCost = 0;
  NextSongCost = 0;
  InfoTicks = 0;
  InfoStep = 0;
}
