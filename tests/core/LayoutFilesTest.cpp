// The built-in layout files: their format, their keys and whether what they
// place fits the screen they were laid out for.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Log.h"
#include "core/TDisplay.h"
#include "core/TMode.h"
#include "platform/Resources.h"
#include "platform/sdl/Monitors.h"
#include "resources/Embedded.h"

namespace {

// One design size per layout file. The aspect text has two uses: with ".ini" added it names the
// embedded file, and it is the value TMode::Aspect must show once that file is chosen.
struct LayoutDesign {
  const char* aspect;
  int landscapeWidth, landscapeHeight;  // the "horizontal" design; the portrait ones are it turned
};
// The 4:3 entry has to stay at index 0, because the reference value test loads kDesigns[0].
constexpr LayoutDesign kDesigns[] = {
    {"4x3", 640, 480},
    {"5x4", 720, 576},
    {"16x10", 640, 400},
    {"16x9", 640, 360},
};
// The order counts: the format test expects the sections to appear in each file in this order. The
// words are also the section names that LoadAtDesignSize compares against.
const char* const kSections[] = {"horizontal", "vertical", "split"};

// Gives an empty string when no such file is registered, so callers must check for that or their
// loops would pass over nothing. It relies on SetUp having registered the embedded files.
std::string EmbeddedBytes(const std::string& aspect) {
  const platform::EmbeddedFile* file = platform::FindEmbedded(aspect + ".ini");
  return file ? std::string(file->Bytes) : std::string();
}

// Splits at CR LF pairs only, so a bare LF stays inside its line. "a\r\n\r\nb" gives "a", "" and
// "b"; a CR LF at the very end adds no further empty line.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    // A last line without CR LF runs to the end of the text; start then lands past the size and
    // ends the loop.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The keys of each section as written (before "="), in file order.
std::map<std::string, std::vector<std::string>> SectionKeys(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> sections;
  std::string current;
  for (const std::string& line : lines) {
    if (line.empty()) {
      // An empty line closes the section, so whatever follows is ignored until the next header.
      current.clear();
    } else if (line.front() == '[') {
      // Drops the first and last character: "[split]" has 7, so 5 are taken from position 1,
      // giving "split". The line must therefore end right at its bracket.
      current = line.substr(1, line.size() - 2);
      // Creates the entry even if no key follows, so an empty section still counts as present.
      sections[current];
    } else if (!current.empty() && line.front() != ';') {
      // The group prefix stays in the key, as in "GENERAL:Credits0_X". Repeated keys are kept,
      // which is what lets the duplicate check find them.
      sections[current].push_back(line.substr(0, line.find('=')));
    }
  }
  return sections;
}

// Mode, display, log and the embedded file list outlive a single test, so the fixture puts them
// back both before and after each one.
class LayoutFiles : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TMode::Reset();
    TDisplay::Reset();
    TLog::Reset();
    resources::RegisterEmbeddedFiles();
  }
  void TearDown() override {
    TMode::Reset();
    TDisplay::Reset();
    TLog::Reset();
    // Undoes the registration made in SetUp, so later tests do not find the layout files still
    // registered.
    platform::ClearEmbedded();
    TempFolderTest::TearDown();
  }

  // Loads a section on a monitor of the file's landscape design size, so that
  // every number reads as written (scale 1).
  void LoadAtDesignSize(const LayoutDesign& design, const std::string& section) {
    // A single monitor at the origin replaces the whole list. It keeps the landscape size for the
    // portrait sections too, since those are reached by rotation.
    monitors_->List = {{1, 0, 0, design.landscapeWidth, design.landscapeHeight}};
    const bool portrait = section != "horizontal";
    // "vertical" and "split" both turn the screen by 90 degrees and differ only in the last
    // argument.
    TMode::setElements(-1, portrait ? 90 : 0, section == "split" ? 1 : 0);
  }

  // The group is selected anew before each read because getElement reads from whichever group was
  // set last. That lets one expression mix groups without depending on the order in which its
  // operands are evaluated.
  float E(const char16_t* group, const std::string& key) {
    TMode::setInterface(group);
    return TMode::getElement(FromUtf8(key));
  }

  // Stands in for the real monitors during a test; LoadAtDesignSize fills its list.
  platform::ScopedFakeMonitors monitors_;
};

}  // namespace

TEST_F(LayoutFiles, ArePlainTextWithCrLfLinesAndFindableSections) {
  for (const LayoutDesign& design : kDesigns) {
    SCOPED_TRACE(design.aspect);
    const std::string bytes = EmbeddedBytes(design.aspect);
    ASSERT_FALSE(bytes.empty());
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Compared as unsigned, so bytes from 0x80 up keep their values where char is signed. Tabs
      // fail the check as well.
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      ASSERT_TRUE((c >= 0x20 && c < 0x7f) || c == '\r' || c == '\n') << "byte " << i;
      if (c == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
      }
    }
    const std::vector<std::string> lines = Lines(bytes);
    // Line index of the section found before, used to check the order of the sections.
    size_t previous = 0;
    for (const char* word : kSections) {
      // The loader starts a section at the first line mentioning its word.
      size_t first = 0;
      while (first < lines.size() && lines[first].find(word) == std::string::npos) ++first;
      // Must stop the test here, since a word that is not found leaves first equal to lines.size()
      // and the next check would index past the end.
      ASSERT_LT(first, lines.size()) << word;
      // The first mention has to be the header itself; a comment further up containing the word
      // would be found in its place.
      EXPECT_EQ(lines[first], std::string("[") + word + "]");
      EXPECT_GE(first, previous) << word << " out of order";
      EXPECT_TRUE(first == 0 || lines[first - 1].empty()) << word << " does not follow an empty line";
      previous = first;
      for (size_t i = first + 1; i < lines.size() && !lines[i].empty(); ++i) {
        const std::string& line = lines[i];
        if (line.front() == ';') continue;
        const size_t colon = line.find(':');
        const size_t equals = line.find('=');
        EXPECT_TRUE(colon != std::string::npos && equals != std::string::npos && colon < equals) << line;
        // The value needs at least one digit after "=". If "=" is missing, the search starts at
        // npos and finds nothing, so the line fails here too.
        EXPECT_NE(line.find_first_of("0123456789", equals), std::string::npos) << line;
      }
    }
  }
}

TEST_F(LayoutFiles, EverySectionHasEveryKeyOfTheLandscape4x3Section) {
  // Copied out on purpose: the map is a temporary, and a reference into it would dangle after this
  // statement. A missing section would come back as an empty list, which the next check catches.
  const auto reference = SectionKeys(Lines(EmbeddedBytes("4x3")))["horizontal"];
  // Keeps the key comparison below from passing merely because the reference list is empty or
  // badly cut.
  ASSERT_GT(reference.size(), 90u);
  for (const LayoutDesign& design : kDesigns) {
    const auto sections = SectionKeys(Lines(EmbeddedBytes(design.aspect)));
    EXPECT_EQ(sections.size(), 3u) << design.aspect;
    for (const char* section : kSections) {
      SCOPED_TRACE(std::string(design.aspect) + " " + section);
      // Checked first because at() throws for a missing section.
      ASSERT_TRUE(sections.count(section));
      const auto& keys = sections.at(section);
      const std::set<std::string> have(keys.begin(), keys.end());
      // The set drops repeats, so a smaller count than the list means a repeated key.
      EXPECT_EQ(have.size(), keys.size()) << "a key is written twice";
      for (const std::string& key : reference) EXPECT_TRUE(have.count(key)) << key;
      // The credit positions live only in the 5:4 split section.
      const bool general = have.count("GENERAL:Credits0_X") > 0;
      // Works both ways: the key must be there in that one section and must be absent from the
      // others.
      EXPECT_EQ(general, std::string(design.aspect) == "5x4" && std::string(section) == "split");
    }
  }
}

TEST_F(LayoutFiles, Landscape4x3SectionHoldsTheReferenceValues) {
  // At 640 by 480 the scale is 1, so the numbers below can be compared with the file as they
  // stand, including negative offsets such as -3.
  LoadAtDesignSize(kDesigns[0], "horizontal");
  const struct {
    const char16_t* group;
    const char* key;
    float value;
  } values[] = {
      {u"FONT", "FontCaption", 18},       {u"FONT", "FontBody", 16},
      {u"FONT", "FontTable", 13},         {u"FONT", "FontSmall", 12},
      {u"INPUT", "Input_X", 50},          {u"INPUT", "Input_Y", 85},
      {u"INPUT", "Keyboard_Width", 600},  {u"INPUT", "Keyboard_Height", 200},
      {u"INPUT", "Keyboard_Y", 46},       {u"INPUT", "Keyboard_TextY", 7},
      {u"INPUT", "Keyboard_SmsY", 3},     {u"INPUT", "Keyboard_SmsB", 18},
      {u"TOOLBAR", "ToolBar_Y", 1},       {u"TOOLBAR", "ToolBar_Height", 27},
      {u"TOOLBAR", "ToolBar_HSpace", 19}, {u"TOOLBAR", "ToolBar_Button", 122},
      {u"TOOLBAR", "Toolbar_TextX", 4},   {u"TOOLBAR", "Toolbar_TextY", 3.5f},
      {u"EXPLORER", "CoverArt_X", 36},    {u"EXPLORER", "CoverArt_Y", 46},
      {u"EXPLORER", "CoverArt_H", 234},   {u"EXPLORER", "CoverArt_W", 234},
      {u"EXPLORER", "CoverArt_C", 1},     {u"EXPLORER", "SongList_X", 305},
      {u"EXPLORER", "SongList_Y", 46},    {u"EXPLORER", "SongList_W", 300},
      {u"EXPLORER", "SongList_H", 47},    {u"EXPLORER", "SongList_M", 10},
      {u"EXPLORER", "SongList_TextX", 5}, {u"EXPLORER", "SongList_TextY", -1},
      {u"EXPLORER", "SongList_Entries", 7}, {u"EXPLORER", "PageY", 422},
      {u"EXPLORER", "PageX", 322},        {u"EXPLORER", "PageH", 21},
      {u"TABLE", "few.COL", 4},           {u"TABLE", "few.ROW", 2},
      {u"TABLE", "few.W", 190},           {u"TABLE", "few.Y", 59},
      {u"TABLE", "few.H", 190},           {u"TABLE", "few.TH", 24},
      {u"TABLE", "few.C", 3},             {u"TABLE", "many.COL", 6},
      {u"TABLE", "many.ROW", 3},          {u"TABLE", "many.W", 182},
      {u"TABLE", "many.Y", 53},           {u"TABLE", "many.H", 124},
      {u"TABLE", "many.TH", 18},          {u"TABLE", "many.C", 1.5f},
      {u"TABLE", "PageY", 416},           {u"TABLE", "PageX", 191},
      {u"TABLE", "PageH", 17},            {u"TABLE", "MT", 10},
      {u"QUEUE", "Total", 5},             {u"QUEUE", "W", 320},
      {u"QUEUE", "Y", 39},                {u"QUEUE", "H", 22},
      {u"QUEUE", "M", 10},                {u"QUEUE", "TextY", 2},
      {u"LABEL", "few.COL", 2},           {u"LABEL", "few.ROW", 7},
      {u"LABEL", "few.Y", 40},            {u"LABEL", "few.H", 40},
      {u"LABEL", "few.M", 13},            {u"LABEL", "normal.COL", 3},
      {u"LABEL", "normal.ROW", 7},        {u"LABEL", "normal.Y", 40},
      {u"LABEL", "normal.H", 40},         {u"LABEL", "normal.M", 13},
      {u"LABEL", "many.COL", 3},          {u"LABEL", "many.ROW", 8},
      {u"LABEL", "many.Y", 43},           {u"LABEL", "many.H", 30},
      {u"LABEL", "many.M", 16},           {u"JUKEBOX", "normal.col", 4},
      {u"JUKEBOX", "few.col", 3},         {u"TOUCH", "Table.0.Y", 41},
      {u"TOUCH", "Table.0.Row", 2},       {u"TOUCH", "Table.0.Artsize", 150},
      {u"TOUCH", "Table.0.TY", 8},        {u"TOUCH", "Table.1.Y", 30},
      {u"TOUCH", "Table.1.Row", 3},       {u"TOUCH", "Table.1.Artsize", 100},
      {u"TOUCH", "Single.0.Y", 47},       {u"TOUCH", "Single.0.Row", 6},
      {u"TOUCH", "Single.0.Width", 280},  {u"TOUCH", "Single.0.TY", -3},
      {u"TOUCH", "Single.1.Y", 47},       {u"TOUCH", "Single.1.Row", 8},
      {u"TOUCH", "Single.1.Width", 200},  {u"TOUCH", "Single.1.TY", 2},
      {u"TOUCH", "Slider.Y", 400},        {u"TOUCH", "Slider.H", 32},
      {u"TOUCH", "List.Y", 39},           {u"TOUCH", "List.Songs", 6},
      {u"TOUCH", "List.Width", 360},
  };
  for (const auto& v : values) EXPECT_FLOAT_EQ(E(v.group, v.key), v.value) << ToUtf8(v.group) << ":" << v.key;
}

// What each painter places must lie on the screen and clear of the toolbar,
// the bottom band and the page buttons.
TEST_F(LayoutFiles, ElementsFitTheScreenTheyWereLaidOutFor) {
  for (const LayoutDesign& design : kDesigns) {
    for (const std::string section : kSections) {
      SCOPED_TRACE(std::string(design.aspect) + " " + section);
      LoadAtDesignSize(design, section);
      // Confirms that the intended file was chosen, also for the turned sections; otherwise the
      // checks below would measure another layout's numbers.
      ASSERT_EQ(TMode::Aspect, FromUtf8(design.aspect));
      const bool landscape = section == "horizontal";
      // The turned sections swap the sides: 4x3 is 640 by 480 in "horizontal" and 480 by 640 in
      // the other two.
      const float width = landscape ? design.landscapeWidth : design.landscapeHeight;
      const float height = landscape ? design.landscapeHeight : design.landscapeWidth;

      const float barY = E(u"TOOLBAR", "ToolBar_Y");
      const float barH = E(u"TOOLBAR", "ToolBar_Height");
      const float button = E(u"TOOLBAR", "ToolBar_Button");
      // For 4x3 landscape the content area runs from 1 + 27 = 28 down to 480 - 27 - 1 = 452.
      const float barTop = barY + barH;         // content starts below the toolbar
      const float bottom = height - barH - 1;   // and ends above the bottom band
      // Four buttons with three gaps between them: 4 * 122 + 3 * 19 = 545 of 640 in 4x3 landscape.
      EXPECT_LE(4 * button + 3 * E(u"TOOLBAR", "ToolBar_HSpace"), width);
      if (section == "split") {
        // The karaoke picture above the toolbar is at most 217/294 of the width high.
        EXPECT_GE(barY, 217.0f / 294 * width);
      }

      // List view.
      const float x = E(u"EXPLORER", "SongList_X"), y = E(u"EXPLORER", "SongList_Y");
      const float rowH = E(u"EXPLORER", "SongList_H"), gap = E(u"EXPLORER", "SongList_M");
      const float rows = E(u"EXPLORER", "SongList_Entries");
      EXPECT_GE(rows, 3);
      EXPECT_GE(y, barTop);
      EXPECT_LE(x + E(u"EXPLORER", "SongList_W"), width);
      // The gap after the last row is taken off again. In 4x3 landscape 46 + 7 * (47 + 10) - 10 =
      // 435, within 452.
      EXPECT_LE(y + rows * (rowH + gap) - gap, bottom);
      const float coverX = E(u"EXPLORER", "CoverArt_X"), coverY = E(u"EXPLORER", "CoverArt_Y");
      // Two row heights are reserved below the cover: 46 + 234 + 2 * 47 = 374 in 4x3 landscape.
      const float coverBottom = coverY + E(u"EXPLORER", "CoverArt_H") + 2 * rowH;
      EXPECT_GE(coverY, barTop);
      EXPECT_LE(coverX + E(u"EXPLORER", "CoverArt_W"), width);
      EXPECT_LE(coverBottom, bottom);
      // Cover and list may stand side by side or one above the other. 4x3 landscape passes by the
      // first: the cover ends at 36 + 234 = 270 and the list starts at 305.
      EXPECT_TRUE(coverX + E(u"EXPLORER", "CoverArt_W") <= x || coverBottom <= y) << "cover area over the list";
      // PageH counts here as a horizontal distance next to two button widths: 322 + 244 + 21 =
      // 587.
      EXPECT_LE(E(u"EXPLORER", "PageX") + 2 * button + E(u"EXPLORER", "PageH"), width);
      EXPECT_LE(E(u"EXPLORER", "PageY") + barH, bottom);

      // Cover table: title line, cover square, description line per row.
      const float pageY = E(u"TABLE", "PageY");
      EXPECT_LE(pageY + barH, bottom);
      EXPECT_LE(E(u"TABLE", "PageX") + 2 * button + E(u"TABLE", "PageH"), width);
      for (const std::string size : {"few.", "many."}) {
        const float cols = E(u"TABLE", size + "COL"), margin = E(u"TABLE", size + "W");
        // W is not a cell width; half of it is taken off the screen before dividing into columns.
        // For "few." in 4x3 landscape, (640 - 95) / 4 - 10 = 126.25.
        const float side = (width - margin / 2) / cols - 10;
        const float top = E(u"TABLE", size + "Y") + 5, line = E(u"TABLE", size + "TH");
        EXPECT_GT(side, 40) << size;
        EXPECT_GE(top - line, barTop) << size;
        // Only the rows before the last count with their full pitch; the last one needs its cover
        // and description. "few." in 4x3 landscape ends at 64 + 190 + 126.25 + 24 = 404.25, above
        // 416.
        EXPECT_LE(top + (E(u"TABLE", size + "ROW") - 1) * E(u"TABLE", size + "H") + side + line, pageY) << size;
      }
      // Label grid.
      for (const std::string size : {"few.", "normal.", "many."}) {
        const float h = E(u"LABEL", size + "H"), m = E(u"LABEL", size + "M");
        EXPECT_GE(E(u"LABEL", size + "Y"), barTop) << size;
        // The table's page button position is the limit for the labels and the queue as well.
        // "few." in 4x3 landscape ends at 40 + 5 + 7 * 53 - 13 = 403.
        EXPECT_LE(E(u"LABEL", size + "Y") + 5 + E(u"LABEL", size + "ROW") * (h + m) - m, pageY) << size;
        EXPECT_GE(E(u"LABEL", size + "COL"), 1) << size;
      }
      // Queue view: blocks three lines high.
      const float queueH = E(u"QUEUE", "H"), queueM = E(u"QUEUE", "M");
      EXPECT_GE(E(u"QUEUE", "Y"), barTop);
      // Five blocks of 3 * 22 with gaps of 10 end at 39 + 5 * 76 - 10 = 409 in 4x3 landscape.
      EXPECT_LE(E(u"QUEUE", "Y") + E(u"QUEUE", "Total") * (3 * queueH + queueM) - queueM, pageY);
      EXPECT_LE(E(u"QUEUE", "W") + 3 * queueH, width);
      // Jukebox columns.
      EXPECT_GE(E(u"JUKEBOX", "few.col"), 1);
      EXPECT_GE(E(u"JUKEBOX", "normal.col"), E(u"JUKEBOX", "few.col"));
      // Text entry: the keyboard stands below the prompt and its text.
      EXPECT_LE(E(u"INPUT", "Keyboard_Width"), width);
      // Keyboard_Y is measured up from the bottom edge. In 4x3 landscape the keyboard starts at
      // 480 - 46 - 200 = 234, below the prompt area ending at 85 + 3 * 18 = 139.
      EXPECT_GE(height - E(u"INPUT", "Keyboard_Y") - E(u"INPUT", "Keyboard_Height"),
                E(u"INPUT", "Input_Y") + 3 * E(u"FONT", "FontCaption"));

      // Touchscreen GUI: grids above the slider, the slider above the band.
      const float caption = E(u"FONT", "FontCaption"), small = E(u"FONT", "FontSmall");
      const float sliderY = E(u"TOUCH", "Slider.Y");
      EXPECT_LE(sliderY + E(u"TOUCH", "Slider.H"), bottom);
      for (const std::string n : {"0", "1"}) {
        const std::string table = "Table." + n + ".", single = "Single." + n + ".";
        EXPECT_GE(E(u"TOUCH", table + "Y"), barTop) << table;
        // Each row takes the cover and one small text line: 41 + 2 * (150 + 12) = 365 for
        // "Table.0." in 4x3 landscape, above the slider at 400.
        EXPECT_LE(E(u"TOUCH", table + "Y") + E(u"TOUCH", table + "Row") * (E(u"TOUCH", table + "Artsize") + small),
                  sliderY)
            << table;
        // Variant 0 is measured with the caption font and variant 1 with the small one. Each row
        // is three font heights plus TY, so a negative TY tightens it: 47 + 6 * (54 - 3) = 353 in
        // 4x3 landscape.
        const float font = n == "0" ? caption : small;
        EXPECT_LE(E(u"TOUCH", single + "Y") + E(u"TOUCH", single + "Row") * (3 * font + E(u"TOUCH", single + "TY")),
                  sliderY)
            << single;
        EXPECT_LE(E(u"TOUCH", single + "Width"), width) << single;
      }
      const float body = E(u"FONT", "FontBody");
      // Three body lines per song and one more line: 39 + 6 * 48 + 16 = 343 in 4x3 landscape.
      EXPECT_LE(E(u"TOUCH", "List.Y") + E(u"TOUCH", "List.Songs") * 3 * body + body, sliderY);
      EXPECT_LE(E(u"TOUCH", "List.Width"), width);
    }
  }
}
