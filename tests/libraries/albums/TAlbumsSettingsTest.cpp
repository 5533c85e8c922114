// The Albums kind's page on the control panel: items, help lines and their actions.

#include "AlbumsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Collects the page by asking for items from 1 upwards until one comes back empty. An item that
// only leaves a gap must therefore hold blanks, as item 5 does, or the rest of the page would be
// lost.
Strings Menu(TAlbums& library) {
  Strings items;
  for (int item = 1;; ++item) {
    const Text text = library.ConfigMenu(item);
    if (text.empty()) break;
    items.push_back(ToUtf8(text));
  }
  return items;
}

}  // namespace

// The mark before the bar tells whether an item can be used. Items 2 to 4 carry G while tags are
// in use, items 6 and 8 while albums are off.
TEST_F(AlbumsTest, SettingsPageShowsEveryItemWithItsValue) {
  auto library = Library(u"Genre");
  EXPECT_EQ(Menu(*library), (Strings{" |Use ID3 Tags? Yes", "G|Format Mask (0)..", "G|Find Comment name? No",
                                     "G|Mixed Filename Mask? No", " |  ", " |Genre Type? Genre", " |No Albums? No",
                                     " |Artists in own list? No", " |Check Various? No", " |Disabled"}));
  library->useID3Tags = 0;
  library->useComment = 1;
  library->SearchTitle = 1;
  library->ArtistOnly = 1;
  // This value is shown reversed: 0 reads as "Check Various? Yes".
  library->NoVariousScan = 0;
  library->PlayListMask = 4;
  EXPECT_EQ(Menu(*library), (Strings{" |Use ID3 Tags? No", "*|Format Mask (0)..", "*|Find Comment name? Yes",
                                     " |Mixed Filename Mask? Yes", " |  ", "G|Genre Type? Genre", " |No Albums? Yes",
                                     "G|Artists in own list? Required", " |Check Various? Yes", " |title.pls"}));
  // Values outside their range end the page at their item.
  library->PlayListMask = 5;
  // The playlist choices run from 0 to 4. With 5, item 10 is empty and nine items remain.
  EXPECT_EQ(Menu(*library).size(), 9u);
  library->ArtistOnly = 2;
  // ArtistOnly knows only 0 and 1. With 2, item 7 is already empty, which leaves six.
  EXPECT_EQ(Menu(*library).size(), 6u);
}

TEST_F(AlbumsTest, SettingsActionsChangeTheirValueAndFlagTheLibrary) {
  auto library = Library(u"None");
  struct Case {
    int item;
    const char16_t* action;
    int* value;
    int expected;
    int updateIt;
  };
  // The rows run in order on one library. Item 1 comes first because items 3 and 4 act only once
  // tags are off, and item 7 comes last because it switches albums off, which affects items 6 and
  // 8. The last column shows that items 1, 7 and 8 also set UpdateIt, while the others only ask
  // for saving.
  const Case cases[] = {
      {1, u"Select", &library->useID3Tags, 0, 1},  {3, u"Select", &library->useComment, 1, 0},
      {4, u"Select", &library->SearchTitle, 1, 0}, {8, u"Select", &library->ArtistOwn, 1, 1},
      {9, u"Select", &library->NoVariousScan, 0, 0}, {7, u"Select", &library->ArtistOnly, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Both flags are cleared for each row, otherwise a flag left by the row before would satisfy
    // the check.
    library->SaveIt = library->UpdateIt = 0;
    EXPECT_EQ(library->ConfigDo(c.item, c.action), 0);
    EXPECT_EQ(*c.value, c.expected);
    EXPECT_EQ(library->SaveIt, 1);
    EXPECT_EQ(library->UpdateIt, c.updateIt);
  }
  // "No Albums" turns genres off, and the genre type is then left alone.
  library->GenreType = u"Genre";
  // The loop left "No Albums" on, so the first Select turns it off and the second turns it on
  // again, which resets the genre type.
  library->ConfigDo(7, u"Select");
  library->ConfigDo(7, u"Select");
  EXPECT_EQ(library->GenreType, u"None");
  library->ConfigDo(6, u"Select");
  EXPECT_EQ(library->GenreType, u"None");
}

TEST_F(AlbumsTest, MaskItemsActOnlyWhileTheMaskIsUsed) {
  // A new library uses tags, so the three mask items must change neither their values nor SaveIt.
  auto library = Library();
  library->ConfigDo(3, u"Select");
  library->ConfigDo(4, u"Select");
  library->ConfigDo(2, u"Select");
  EXPECT_EQ(library->useComment, 0);
  EXPECT_EQ(library->SearchTitle, 0);
  EXPECT_EQ(library->Selected, 0);
  EXPECT_EQ(library->SaveIt, 0);
}

TEST_F(AlbumsTest, GenreTypeStepsThroughTheTypes) {
  auto library = Library(u"None");
  Strings seen;
  // Five steps make a full circle, starting from None and ending there.
  for (int k = 0; k < 5; ++k) {
    library->ConfigDo(6, u"Select");
    seen.push_back(Utf8(library->GenreType));
  }
  EXPECT_EQ(seen, (Strings{"Genre", "Category", "Letter (Artists)", "Letter (Albums)", "None"}));
  // The short name counts as "Letter (Artists)", so the next step is "Letter (Albums)".
  library->GenreType = u"Letter";
  library->ConfigDo(6, u"Select");
  EXPECT_EQ(library->GenreType, u"Letter (Albums)");
  EXPECT_EQ(library->UpdateIt, 1);
}

TEST_F(AlbumsTest, PlayListMaskWrapsBothWaysWithoutFlags) {
  auto library = Library();
  // Left from 0 wraps to 4 and Right from 4 wraps to 0; Select steps forward like Right.
  library->ConfigDo(10, u"Left");
  EXPECT_EQ(library->PlayListMask, 4);
  library->ConfigDo(10, u"Right");
  EXPECT_EQ(library->PlayListMask, 0);
  library->ConfigDo(10, u"Select");
  EXPECT_EQ(library->PlayListMask, 1);
  EXPECT_EQ(library->SaveIt, 0);
  EXPECT_EQ(library->UpdateIt, 0);
}

TEST_F(AlbumsTest, MaskElementChoiceAndItsHelpLine) {
  auto library = Library();
  // Item 2 acts only while tags are off.
  library->useID3Tags = 0;
  // Slots 0 to 3 get a value and slot 4 stays empty, which marks the end of the usable elements.
  for (int k = 0; k < 4; ++k) library->FileMask->Value[k] = u"v" + FromInt(k);
  library->FileMask->Name[1] = u"Album";
  library->FileMask->Name[2] = u"none";
  library->Selected = 2;
  // An element named "none" is reported as unused, while a real tag name is shown in capitals, as
  // the ALBUM further down.
  EXPECT_EQ(library->ConfigHelp(2, 0), u"Selected Mask (2): v2 does not use");
  library->ConfigDo(2, u"Select");
  EXPECT_EQ(library->Selected, 3);
  // Element 4 has no value: the choice goes back to 0.
  library->ConfigDo(2, u"Select");
  EXPECT_EQ(library->Selected, 0);
  library->Selected = 1;
  EXPECT_EQ(library->ConfigHelp(2, 0), u"Selected Mask (1): v1 is a ALBUM");
  library->Selected = 5;
  // Slot 5 has no value, so the help line asks for a refresh instead of naming an element.
  EXPECT_EQ(library->ConfigHelp(2, 0), u"Could not find a Mask. Press RIGHT/LEFT to refresh");

  // Right and Left move the element's tag name through the table and cut the example again.
  library->FileMask->File = u"/Abba/Gold/01 - Waterloo.wav";
  library->FileMask->Stop = Text(u"///-") + TMask::EndChar;
  library->Selected = 0;
  library->SaveIt = library->UpdateIt = 0;
  library->ConfigDo(2, u"Right");
  EXPECT_EQ(library->FileMask->Name[0], u"Album");
  // The value was v0 before. Cutting the example path at the stop characters again gives Abba as
  // the first piece.
  EXPECT_EQ(library->FileMask->Value[0], u"Abba");
  EXPECT_EQ(library->SaveIt, 1);
  EXPECT_EQ(library->UpdateIt, 1);
  library->ConfigDo(2, u"Left");
  library->ConfigDo(2, u"Left");
  EXPECT_EQ(library->FileMask->Name[0], u"Year");
}

TEST_F(AlbumsTest, HelpLinesOfTheSettingsPage) {
  auto library = Library();
  EXPECT_EQ(library->ConfigHelp(0, 4), u"Current Library Name: Music");
  EXPECT_EQ(library->ConfigHelp(0, 3), u"");
  EXPECT_EQ(library->ConfigHelp(7, 3), u"/MP3/SINGLES/ARTIST/TRACKNR - TITLE.mp3");
  // Item 11 lies past the end of the page and has no help.
  EXPECT_EQ(library->ConfigHelp(11, 0), u"");
  const std::pair<int, const char16_t*> yearLines[] = {{0, u" "},
                                                        {1, u" "},
                                                        {2, u"Use Year info with des - tit - YEAR.pls as well"},
                                                        {3, u"Use Year info with tit - des - YEAR.pls as well"},
                                                        {4, u"Use Year info with tit (des) (YEAR).pls as well"}};
  // The same help line follows the playlist choice. Choices 0 and 1 give a single blank, not an
  // empty text.
  for (const auto& [mask, line] : yearLines) {
    library->PlayListMask = mask;
    EXPECT_EQ(library->ConfigHelp(10, 4), line);
  }
}
