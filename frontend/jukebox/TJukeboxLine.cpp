// The Jukebox GUI's number line in the toolbar row: what is being typed, a hint or error for it, the
// messages, and the same texts for a character LCD.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TFileInfo.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/entry/TInput.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/LCD.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"

using AP = ArcadePainting;
using platform::Draw2D;

namespace {

constexpr TextView kBlanks = u"   ";  // between the album and the track part

Text Word(TextView key) { return TLanguage::getWord(key); }

// The album word becomes the artist word while the library lists artists.
Text ArtistWorded(const Text& text) {
  if (TJukebox::ArtistOnly != 1) return text;
  return Replace(text, Word(u"jukebox.album"), Word(u"jukebox.artist"));
}

Text GenreBackOr(TextView key) { return Word(TJukebox::OptionsMode == 2 ? u"Jukebox.Genre.Back" : key); }

// The options of album 00 as one line, for a display without room for the album.
Text OptionsInOneLine() {
  Text line;
  const auto& entries = TInterface::Entries;
  if (!entries.empty() && entries.front()->SongList) {
    for (const auto& row : *entries.front()->SongList) {
      if (row->Title.empty()) continue;
      Text number = FromInt(row->JukeboxSongNR);
      if (number.size() == 1) number = u"0" + number;
      line += number + u" " + row->Title + u" " + TLanguage::Separator + u" ";
    }
  }
  // The loop leaves a separator and a space at the end. Trimming first brings the separator to the
  // very end, where EndsWith can find it; the second trim removes the space that stood before it.
  line = Trim(line);
  if (EndsWith(line, TLanguage::Separator)) line = Trim(line.substr(0, line.size() - TLanguage::Separator.size()));
  return line;
}

const Text kBackButtons[] = {u"Enter", u"Back", u"Clear", u"Delete"};

}  // namespace

// Builds the prompt, number, hint and overlay text, and also changes shared state: it sends the
// texts to the LCD and drops a message whose time is over. Calling it merely to read the texts
// would repeat the LCD commands.
TJukebox::NumberLine TJukebox::ComposeLine() {
  NumberLine out;
  Text& shown = out.Shown;
  const Text q = TLanguage::Question;
  const Text colon = TLanguage::Colon;
  const bool singles = LibraryFormat == u"Singles";
  const bool lcd = LCD::Enable > 0;
  const int albumValue = ParseInt(AlbumText);
  const int trackValue = ParseInt(TrackText);
  const Text albumWord = Word(ArtistOnly == 1 ? u"jukebox.artist" : u"jukebox.album");
  Text trackKey = u"jukebox.song";
  // In album 00 the second word depends on what is listed there. Options hold the numbers 0 to
  // OptionCount - 1 and libraries follow: with an OptionCount of 8, number 7 is still an option
  // and 8 is the first library.
  if (albumValue == 0) {
    if (OptionsMode == 2) {
      trackKey = u"toolbar." + GenreType;
    } else if (trackValue > OptionCount - 1 && TLibrary::SingleLibraryMode == 0 && OptionsMode == 0) {
      trackKey = u"jukebox.library";
    } else {
      trackKey = u"jukebox.option";
    }
  }
  const Text trackWord = Word(trackKey);
  const Text album = TLanguage::ReverseNumber(AlbumText);
  const Text track = TLanguage::ReverseNumber(TrackText);

  // Prompt and hint are composed only when no message, queue view or text entry claims the line;
  // otherwise Prompt stays empty and Shown is filled.
  const bool quiet = Message.empty() && TInterface::QueueShown == 0 && TInput::Active == 0;
  if (quiet) {
    const bool optionLists = albumValue == 0 && OptionsMode > 0;
    if (singles) {
      out.Prompt = Word(u"jukebox.song") + (AlbumFound == 1 ? colon : q) + u" ";
      out.Number = album;
    } else if (AlbumFound == 0) {
      out.Prompt = albumWord + q + u" ";
      out.Number = album;
    } else if (TrackFound == 0) {
      if (Song00Options == 1 && albumValue == 0) {
        out.Prompt = albumWord + colon + u" ";
        out.Number = album;
      } else if (optionLists) {
        out.Prompt = trackWord + q + u" ";
        out.Number = track;
      } else {
        out.Prompt = albumWord + colon + u" " + album + Text(kBlanks) + trackWord + q + u" ";
        out.Number = track;
      }
    } else if (optionLists) {
      out.Prompt = trackWord + colon + u" ";
      out.Number = track;
    } else {
      out.Prompt = albumWord + colon + u" " + album + Text(kBlanks) + trackWord + colon + u" ";
      out.Number = track;
    }

    Text& info = out.Info;
    // A default: the branches below overwrite it wherever they have a more exact hint, so their
    // order decides which text is left.
    if (!singles && ArtistOnly == 1) info = ArtistWorded(out.Prompt);
    if (AlbumFound == 0) {
      if (ShowQueue == 0) info = Word(u"Jukebox.queue");
      if (albumValue == 0 && Song00Options == 0)
        info = ArtistWorded(Word(u"jukebox.album.Nr00." + FromInt(TLibrary::SingleLibraryMode) + u"." + LibraryFormat));
      if (albumValue > 0 && AlbumIncomplete == 0)
        info = Word(singles ? u"error.song" : (ArtistOnly == 1 ? u"error.artist" : u"error.album"));
    } else if (albumValue > 0) {
      if (singles) {
        info = Word(u"jukebox.song.enqueue");
      } else if (trackValue > 0) {
        if (TrackFound == 1) {
          info = Word(u"jukebox.song.enqueue");
        } else if (UseNumPad == 0) {
          info = Word(u"error.song");
        }
      } else if (AddAll == 1) {
        // Track 0 of a real album stands for the whole album, and it gets a hint of its own only
        // with AddAll at 1.
        info = TrackFound == 1 ? Word(u"jukebox.album.enqueue") : ArtistWorded(Word(u"jukebox.song.00"));
      }
    } else {
      info = lcd ? OptionsInOneLine() : GenreBackOr(u"jukebox.option.what");
      if (Song00Options == 1 && ShowQueue == 0) info = Word(u"Jukebox.queue");
      if (TrackFound == 1) {
        if (trackValue > OptionCount - 1) {
          info = Word(u"jukebox.option.library");
        } else if (SelectedSong && !SelectedSong->Title.empty()) {
          info = Word(u"jukebox.option.enter") + u" " + SelectedSong->Title;
        }
      }
    }
    // Replaces whatever hint was chosen above, because on this screen the line has to name the
    // keys 4 and 6.
    if (TToolbar::Screen == u"Shutdown")
      info = u"4" + colon + u" " + Word(u"Toolbar.Shutdown") + u"  " + u"6" + colon + u" " + Word(u"Toolbar.Quit");

    // A copy taken before any shortening, so the blanks between album and track shrink for the LCD
    // while the painted prompt keeps them.
    Text lcdLine = out.Prompt + out.Number;
    if (lcd) {
      lcdLine = Replace(lcdLine, Text(kBlanks), u" ");
      info = Replace(Replace(info, Text(kBlanks), u" "), Word(u"LCD.show") + u" ", u"");
    }
    LCD::Command(u"INPUT", lcdLine);
    LCD::Command(u"INFO", info);
    // info refers to out.Info, so this must follow the INFO command: the LCD has received the
    // detailed hint by now, and the screen gets the general one instead.
    if (lcd) info = GenreBackOr(u"jukebox.option.what");
  } else {
    // Text entry goes before the queue view, and the queue view before a message; a message hidden
    // this way still runs out below.
    if (TInput::Active == 1) {
      shown = Word(TInput::Text.empty() ? u"input.cancel" : u"input.findit");
    } else if (TInterface::QueueShown == 1) {
      // The clamp keeps a settings value outside 0 to 3 from indexing past the four names: 7 ends
      // up as Delete.
      const Text button = kBackButtons[std::clamp(QueueBackButton, 0, 3)];
      shown = Replace(Word(u"Jukebox.back"), u"#", Word(u"Toolbar." + button));
      LCD::Command(u"QUEUEBACK", button + u": " + Word(u"LCD.Back"));
    } else {
      shown = Message;
    }
  }

  bool ended = false;
  // Runs after Shown was filled, so an ending message is painted one last time while the LCD no
  // longer gets it. It ends by time, or as soon as a number is being entered if HideOnInput is 1.
  if (!Message.empty() &&
      ((HideOnInput == 1 && !TMain::EnteredNumber.empty()) || platform::GetClock().Millis() > MessageUntil)) {
    Message.clear();
    MessageUntil = 0;
    HideOnInput = 0;
    ended = true;
  }
  if (!shown.empty() && !ended) {
    // The key follows the display's height: up to 2 rows use TITLE, 3 or 4 use INFO, more use
    // STATUS.
    const Text key = LCD::SizeY <= 2 ? u"TITLE" : (LCD::SizeY <= 4 ? u"INFO" : u"STATUS");
    LCD::Command(key, shown);
  }
  if (ended && LCD::SizeY > 2) LCD::Command(u"STATUS", u"");
  return out;
}

int TJukebox::Paint_Toolbar() {
  // Leaves before ComposeLine, so in this mode neither the LCD commands nor the message expiry run
  // from here.
  if (TConfig::GuiMode == u"Touchscreen") return 0;
  const NumberLine line = ComposeLine();
  const int y = TToolbar::TextY;
  const int width = static_cast<int>(2 * TPaint::getCenter(u"x")) - 10;
  const float alpha = TInterface::Fade * TPaint::Fade;
  const float f = TPaint::SpeedFactor;
  AP::UseFont(u"Caption");
  const Text& shown = line.Shown;
  if (!line.Prompt.empty() && shown.empty()) {
    TPaint::setColour(99, 0);
    TPaint::Draw_String(line.Prompt, u"Caption", 5, y, width, -1, -1, alpha, 0);
    Text number = line.Number;
    // The blink threshold grows with SpeedFactor: at a factor of 2, DigitBlink has to pass 30. The
    // prompt is drawn apart from the number, so it stays steady.
    const bool cursor = DigitBlink > 15 * f && TInput::Active == 0;
    if (cursor) {
      if (UseNumPad == 0) {
        number += u"_";
      } else if (NumPadStep == 1) {
        // A single is complete with its album number alone, while an album entry also needs its
        // track. Until then the offered digit follows the number, for example 12 >3<.
        const bool complete = LibraryFormat == u"Singles" ? AlbumFound == 1 : TrackFound == 1;
        if (!complete) number += u" >" + NumPadDigit + u"<";
      } else {
        number.clear();
      }
    }
    AP::UseFont(u"Caption");
    TPaint::Draw_String(number, u"Caption", 5 + getTextWidth(line.Prompt) + 5, y, width, -1, -1, alpha, 0);
  }
  if (!line.Info.empty() && shown.empty()) {
    TPaint::setColour(99, 0);
    TPaint::Draw_String(line.Info, u"Caption", 5, y, width, 1, -1, alpha, 0);
  }
  if (!shown.empty()) {
    if (TInput::Active == 1) {
      TPaint::setColour(99, 0);
    } else {
      TPaint::setColour(static_cast<float>(TMain::Pulse), 0);
    }
    TPaint::Draw_String(shown, u"Caption", 0, y, width, 0, -1, alpha, 1);
  }
  if (UseNumPad == 1 && TInterface::QueueShown == 0) {
    Text left;
    Text right;
    if (NumPadStep == 0) {
      left = Word(u"Jukebox.nopad.select");
      right = Word(u"Jukebox.nopad.scroll");
    } else {
      // Past step 0 the hints follow the entered digits: with none the keys enter or cancel, later
      // they select or delete, and the select hint goes away once the number is complete.
      const bool none = TMain::EnteredNumber.empty();
      const bool complete = LibraryFormat == u"Singles" ? AlbumFound == 1 : TrackFound == 1;
      left = none ? Word(u"Jukebox.nopad.enter") : (complete ? Text() : Word(u"Jukebox.nopad.select"));
      right = Word(none ? u"Jukebox.nopad.Cancel" : u"Jukebox.nopad.Delete");
    }
    TMode::setInterface(u"TOOLBAR");
    const int hintY = static_cast<int>(TMode::getElement(u"ToolBar_Height")) + 10;
    TPaint::setColour(99, 0);
    TPaint::Draw_String(left, u"Caption", 10, hintY, width, -1, 1, 0.4f * alpha, 0);
    TPaint::Draw_String(right, u"Caption", 10, hintY, width, 1, 1, 0.4f * alpha, 0);
  }
  return 0;
}
