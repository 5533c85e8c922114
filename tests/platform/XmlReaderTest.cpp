// The streaming XML reader: what it hands over, across chunk boundaries, from files and memory alike, and
// what it never fetches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/expat/XmlReader.h"
#include "platform/posix/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes what it is handed as one line per event.
class Recorder : public platform::XmlHandler {
 public:
  // Text before the tag is flushed first, so events keep document order. An element without an id
  // is written with an empty one, as "<e id=>".
  void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
    Flush();
    events.push_back("<" + std::string(name) + " id=" + std::string(attributes.Get("id")) + ">");
  }
  void EndElement(std::string_view name) override {
    Flush();
    events.push_back("</" + std::string(name) + ">");
  }
  // One text can arrive in several pieces, cut at entities or chunk ends, so it is gathered until
  // the next tag.
  void Characters(std::string_view text) override { text_ += text; }
  // Text of nothing but blanks, tabs and line breaks gives no event, so the layout between
  // elements does not show. Other text keeps its outer blanks.
  void Flush() {
    if (text_.find_first_not_of(" \n\t") != std::string::npos) events.push_back(text_);
    text_.clear();
  }
  std::vector<std::string> events;

 private:
  std::string text_;
};

class XmlReaderTest : public TempFolderTest {};

TEST_F(XmlReaderTest, ElementsAttributesAndTextArriveDecoded) {
  Recorder recorder;
  ASSERT_TRUE(platform::ReadXmlBytes(
      "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY co \"Company\">]>"
      "<m id=\"1\"><g id=\"a&amp;b\">R&amp;D &co; &#233;</g><e/></m>",
      recorder));
  // The entity declared in the document itself is expanded, and the character reference arrives as
  // UTF-8, all joined into a single text event.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"<m id=1>", "<g id=a&b>", "R&D Company \xC3\xA9", "</g>",
                                                       "<e id=>", "</e>", "</m>"}));
}

TEST_F(XmlReaderTest, FilesAndBytesGiveTheSameEventsAcrossChunks) {
  // Far more than one chunk, with texts cut at every kind of place.
  std::string document = "<list>";
  for (int k = 0; k < 40000; ++k) document += "<item id=\"" + std::to_string(k) + "\">text " + std::to_string(k) + "</item>";
  document += "</list>";
  WriteFile("List.XML", document);
  Recorder fromFile;
  Recorder fromBytes;
  std::string error;
  ASSERT_TRUE(platform::ReadXmlFile(u"list.xml", fromFile, &error)) << error;  // found whatever its case
  ASSERT_TRUE(platform::ReadXmlBytes(document, fromBytes));
  // Each item gives a start, a text and an end; the list's own two tags make up the rest.
  EXPECT_EQ(fromFile.events.size(), 40000u * 3 + 2);
  EXPECT_EQ(fromFile.events, fromBytes.events);
  // Event 0 opens the list, so item k starts at 3k + 1 and its text is at 3k + 2.
  EXPECT_EQ(fromFile.events[3 * 39999 + 2], "text 39999");
}

TEST_F(XmlReaderTest, AFaultEndsTheReadWithWhatCameBefore) {
  Recorder recorder;
  std::string error;
  EXPECT_FALSE(platform::ReadXmlBytes("<m>\n<g id=\"x\"></g>\n<g id=\"y\"></m>", recorder, &error));
  // The elements still open at the fault get no end events, so a handler must not count on them
  // after a failed read.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"<m id=>", "<g id=x>", "</g>", "<g id=y>"}));
  EXPECT_EQ(error, "mismatched tag at line 3");
  EXPECT_FALSE(platform::ReadXmlFile(u"missing.xml", recorder, &error));
  // Only the beginning is compared; the call has replaced the message of the earlier fault.
  EXPECT_EQ(error.rfind("cannot open: ", 0), 0u);
}

TEST_F(XmlReaderTest, OutsideDocumentsAreNeverFetched) {
  WriteFile("secret.txt", "the secret");
  Recorder recorder;
  // The result is left unchecked, since the reader may refuse the reference or skip it; what
  // counts is that the file's text reaches no event.
  platform::ReadXmlBytes("<!DOCTYPE m [<!ENTITY x SYSTEM \"" + (folder_ / "secret.txt").string() +
                             "\">]><m>&x;</m>",
                         recorder);
  for (const std::string& event : recorder.events) EXPECT_EQ(event.find("secret"), std::string::npos);
}

TEST_F(XmlReaderTest, APieceWiseSaveReplacesTheFileOnlyWhenCommitted) {
  WriteFile("data/list.xml", "old");
  {
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(u"data/list.xml"));
    EXPECT_TRUE(writer.Write("half"));
  }  // dropped without Commit
  // Destroying the writer without Commit discards what was written.
  EXPECT_EQ(ReadFile("data/list.xml"), "old");
  platform::AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(u"data/list.xml"));
  const std::string big(3 << 20, 'x');  // several buffer loads
  EXPECT_TRUE(writer.Write("new "));
  EXPECT_TRUE(writer.Write(big));
  // Even with 3 MiB written, the target keeps its old content until Commit.
  EXPECT_EQ(ReadFile("data/list.xml"), "old");
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadFile("data/list.xml"), "new " + big);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "data")) names.push_back(entry.path().filename());
  // One name left means that neither the dropped nor the committed writer leaves a temporary
  // behind.
  EXPECT_EQ(names, std::vector<std::string>{"list.xml"});
  platform::AtomicFileWriter nowhere;
  EXPECT_FALSE(nowhere.Open(u"no/such/folder/list.xml"));
  // Commit after a failed Open must report failure too, so a caller that checks only the end still
  // notices.
  EXPECT_FALSE(nowhere.Commit());
}

}  // namespace
