// The order of the system calls that make a save durable, seen through the replaceable call table: the
// temporary file is written, fsync'd and closed before it is renamed over the old file, and the folder is
// fsync'd after the rename. A call that fails keeps the old file.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// What the save called, in order, and which call is made to fail.
struct Recorder {
  static inline std::vector<std::string> calls;
  static inline std::string failing;
  static inline int folderFd = -1;
  static inline std::string target;         // the file being saved
  static inline std::string renamedBytes;   // what the temporary file held when it was renamed
  static inline std::string targetAtRename; // what the target held just before

  static std::string Of(int fd) { return fd == folderFd ? "folder" : "file"; }
  static bool Fails(const char* call) {
    if (failing != call) return false;
    errno = EIO;
    return true;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static long Write(int fd, const void* data, size_t size) {
    calls.push_back("write " + Of(fd));
    return Fails("write") ? -1 : platform::RealSaveCalls().write(fd, data, size);
  }
  static int Fsync(int fd) {
    calls.push_back("fsync " + Of(fd));
    return Fails("fsync") ? -1 : platform::RealSaveCalls().fsync(fd);
  }
  static int Close(int fd) {
    calls.push_back("close " + Of(fd));
    const int result = platform::RealSaveCalls().close(fd);  // the descriptor goes even when it "fails"
    return Fails("close") ? -1 : result;
  }
  static int Rename(const char* from, const char* to) {
    const bool temporary = std::string(from).rfind(target + ".tmp", 0) == 0;
    calls.push_back(std::string("rename ") + (temporary ? "temporary" : from) + " to " + to);
    renamedBytes = Read(from);
    targetAtRename = Read(to);
    return Fails("rename") ? -1 : platform::RealSaveCalls().rename(from, to);
  }
  static int OpenFolder(const char* path) {
    folderFd = platform::RealSaveCalls().openFolder(path);
    calls.push_back(std::string("open folder ") + path);
    return folderFd;
  }
};

class AtomicSave : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Recorder::calls.clear();
    Recorder::failing.clear();
    Recorder::folderFd = -1;
    platform::UseSaveCalls({Recorder::Write, Recorder::Fsync, Recorder::Close, Recorder::Rename,
                            Recorder::OpenFolder});
  }
  void TearDown() override {
    platform::UseSaveCalls(platform::RealSaveCalls());
    TempFolderTest::TearDown();
  }
};

TEST_F(AtomicSave, WritesSyncsAndClosesTheTemporaryBeforeTheRenameThenSyncsTheFolder) {
  WriteFile("data/config.dat", "old");
  Recorder::target = "data/config.dat";
  ASSERT_TRUE(platform::SaveFileAtomic(u"data/config.dat", "new content", 0600));
  EXPECT_EQ(Recorder::calls,
            (std::vector<std::string>{"write file", "fsync file", "close file",
                                      "rename temporary to data/config.dat", "open folder data", "fsync folder",
                                      "close folder"}));
  // Until the rename the old file was whole; the temporary already held everything.
  EXPECT_EQ(Recorder::targetAtRename, "old");
  EXPECT_EQ(Recorder::renamedBytes, "new content");
  EXPECT_EQ(ReadFile("data/config.dat"), "new content");
}

TEST_F(AtomicSave, AFailedCallKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* failing;
    std::vector<std::string> calls;  // nothing after the failure but the clean-up
  } cases[] = {
      {"write", {"write file", "close file"}},
      {"fsync", {"write file", "fsync file", "close file"}},
      {"close", {"write file", "fsync file", "close file"}},
      {"rename", {"write file", "fsync file", "close file", "rename temporary to queue.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    WriteFile("queue.dat", "old");
    Recorder::target = "queue.dat";
    Recorder::calls.clear();
    Recorder::failing = c.failing;
    EXPECT_FALSE(platform::SaveFileAtomic(u"queue.dat", "new"));
    EXPECT_EQ(Recorder::calls, c.calls);
    EXPECT_EQ(ReadFile("queue.dat"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
  }
}

}  // namespace
