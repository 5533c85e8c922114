// The page "Profile": the emulator profiles read from the folder "profiles" and the choice of one.

#include <gtest/gtest.h>

#include <memory>

#include "controlpanel/TConfig.h"
#include "libraries/TMusic.h"
#include "tests/libraries/TLibraryStubKind.h"
#include "tests/controlpanel/PanelFixture.h"

namespace {

// Writes small ini files into "profiles", opens the page and compares the captions and help built
// from them, then selects an entry and checks what TConfig keeps of it. The files have to be
// written before Show, which fills the page from the folder.
class ProfilePage : public PanelFixture {};

TEST_F(ProfilePage, ProfilesAreReadWithTheirEmulatorsAndOnlyLowerCaseIniFiles) {
  // Keys match in any mix of case, and the author is cut at the second equals sign. Both emulators
  // have a Windows file and B a Linux one as well, yet each system is named once.
  WriteFile("profiles/nes.ini",
            "hardware.system=Nintendo NES\r\n\r\nHardware.Company = Nintendo\r\nprofile.author=Someone=x\r\n"
            "emulator.1.name=A\r\nemulator.1.exefile.win=a.exe\r\nemulator.2.name=B\r\n"
            "emulator.2.exefile.win=b.exe\r\nemulator.2.exefile.linux=b\r\n");
  // Neither the upper-case extension nor the text file gives an item, so nes.ini stays the single
  // entry.
  WriteFile("profiles/snes.INI", "hardware.system=Super NES\r\n");
  WriteFile("profiles/readme.txt", "hardware.system=Not one\r\n");
  Show(u"Profile", -1);
  EXPECT_EQ(Captions(), (Strings{"Nintendo NES", "[END]"}));
  EXPECT_EQ(TConfig::Help[0][0], u"Company:  Nintendo") << "the key is trimmed, the value kept as written";
  EXPECT_EQ(TConfig::Help[0][1], u"Emulators Supported: A :: B ");
  EXPECT_EQ(TConfig::Help[0][2], u"Operativ System: Windows Linux ");
  EXPECT_EQ(TConfig::Help[0][4], u"Profile Author(s): Someone");
  EXPECT_EQ(TConfig::Help[0][6], u"nes.ini");
  EXPECT_EQ(TConfig::Selected, 0);
}

TEST_F(ProfilePage, SelectTakesTheProfileForTheLibraryBeingSetUpAndReturnsToItsFolderItem) {
  WriteFile("profiles/nes.ini", "hardware.system=Nintendo NES\r\n");
  WriteFile("profiles/snes.ini", "hardware.system=Super NES\r\nhardware.company=Nintendo\r\n");
  // Index 0 points at the one stub library, which is the library being set up.
  TMusic::Libraries = {std::make_shared<StubKind>()};
  TMusic::ConfigLibrary = 0;
  EXPECT_FALSE(TConfig::ProfileInfo);
  Show(u"Profile", -1);
  EXPECT_EQ(Captions(), (Strings{"Nintendo NES", "Super NES", "[END]"}));
  // Item 1 is "Super NES", and the same index is expected in ProfileIndex.
  TConfig::Selected = 1;
  TConfig::Do(u"Select");
  ASSERT_TRUE(TConfig::ProfileInfo);
  EXPECT_EQ(TConfig::ProfileInfo->Name, u"Super NES");
  EXPECT_EQ(TConfig::ProfileInfo->Values[2], u"snes.ini");
  EXPECT_EQ(TConfig::ProfileIndex, 1);
  EXPECT_EQ(TConfig::Page, u"Libraries");
  EXPECT_EQ(TConfig::Selected, 6);
}

TEST_F(ProfilePage, SelectWithoutAProfileDoesNothing) {
  Show(u"Profile", -1);
  EXPECT_EQ(Captions(), (Strings{"[END]"}));
  // With no profiles, index 0 is the "[END]" line, so Select has nothing to take and must leave
  // both the page and the empty ProfileInfo alone.
  TConfig::Selected = 0;
  TConfig::Do(u"Select");
  EXPECT_EQ(TConfig::Page, u"Profile");
  EXPECT_FALSE(TConfig::ProfileInfo);
}

}  // namespace
