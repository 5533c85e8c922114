/*
 * Runs real shell scripts as child processes and checks how arguments, output, exit codes and
 * termination come through ChildProcess. A typical test starts a child, reads lines with NextLine
 * until it returns false, then asks Wait for the exit code. The tests that look at process states
 * or groups read /proc, so they need Linux.
 */
#include "platform/posix/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::ChildChannel;
using platform::ChildLine;
using platform::ChildProcess;

// A child running a shell script; the script is data, the arguments after it
// arrive as $1, $2 ... untouched.
std::unique_ptr<ChildProcess> Shell(const std::string& script, const std::vector<Text>& extra = {},
                                    const Text& folder = {},
                                    platform::ChildOutput output = platform::ChildOutput::Pipe) {
  // The second sh fills $0, so the extra arguments start at $1.
  std::vector<Text> args = {u"sh", u"-c", FromUtf8(script), u"sh"};
  args.insert(args.end(), extra.begin(), extra.end());
  return ChildProcess::Start(u"/bin/sh", args, folder, output);
}

// Lines of the other channel are read and dropped, so a second call for that channel would find
// nothing left.
std::vector<std::string> AllLines(ChildProcess& child, ChildChannel channel) {
  std::vector<std::string> lines;
  ChildLine line;
  while (child.NextLine(line)) {
    if (line.Channel == channel) lines.push_back(line.Bytes);
  }
  return lines;
}

// The state letter of a process in /proc, or empty when it is gone.
std::string ProcState(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), {});
  // The program name in parentheses may itself hold spaces or a closing one, so the last is
  // sought: in "12 (sh) S 1" it is at 6 and the state letter at 8.
  const size_t paren = content.rfind(')');
  return paren == std::string::npos || paren + 2 >= content.size() ? "" : content.substr(paren + 2, 1);
}

class Processes : public TempFolderTest {};

}  // namespace

TEST_F(Processes, ArgumentsReachTheChildUntouchedByAnyShell) {
  auto child = Shell("for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done",
                     {u"two words", u"$(touch pwned)", u"*", u"#;|&", u"caf\u00e9", u""});
  ASSERT_TRUE(child);
  EXPECT_EQ(AllLines(*child, ChildChannel::Output),
            (std::vector<std::string>{"[two words]", "[$(touch pwned)]", "[*]", "[#;|&]", "[caf\xC3\xA9]", "[]"}));
  EXPECT_EQ(child->Wait(), 0);
  EXPECT_FALSE(Exists("pwned"));
}

TEST_F(Processes, BothPipesAreDrainedIntoLines) {
  // Far more than a pipe holds on both streams, so a reader that waited on
  // one stream alone would deadlock.
  auto child = Shell(
      "i=0; while [ $i -lt 30000 ]; do echo \"out $i\"; echo \"err $i\" >&2; i=$((i+1)); done;"
      " printf 'crlf\\r\\n'; printf 'last' >&2; exit 3");
  ASSERT_TRUE(child);
  std::vector<std::string> out, err;
  ChildLine line;
  while (child->NextLine(line)) (line.Channel == ChildChannel::Output ? out : err).push_back(line.Bytes);
  // 30000 from the loop plus one from printf; the last line on stderr counts although no newline
  // ends it.
  ASSERT_EQ(out.size(), 30001u);
  ASSERT_EQ(err.size(), 30001u);
  EXPECT_EQ(out[12345], "out 12345");
  EXPECT_EQ(out.back(), "crlf");
  EXPECT_EQ(err.back(), "last");
  EXPECT_EQ(child->Wait(), 3);
  EXPECT_FALSE(child->Running());
}

TEST_F(Processes, ChildRunsInTheGivenFolderInItsOwnGroup) {
  // Field 5 of stat is the process group; splitting at spaces works because the name run.sh has
  // none.
  WriteFile("tool/run.sh", "#!/bin/sh\npwd\ncut -d' ' -f5 /proc/$$/stat\necho $$\n");
  fs::permissions(folder_ / "tool/run.sh", fs::perms::owner_all);
  // The program path is taken from the test's folder, not from the child's, where tool/run.sh
  // would not exist.
  auto child = ChildProcess::Start(u"tool/run.sh", {u"run.sh"}, u"tool");
  ASSERT_TRUE(child);
  const auto lines = AllLines(*child, ChildChannel::Output);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (fs::canonical(folder_) / "tool").string());
  EXPECT_EQ(lines[1], lines[2]);  // its process group is its own pid
  EXPECT_EQ(lines[2], std::to_string(child->Pid()));
  EXPECT_EQ(fs::current_path(), folder_);
  EXPECT_EQ(child->Wait(), 0);
}

TEST_F(Processes, MissingProgramIsReported) {
  std::string error;
  EXPECT_FALSE(ChildProcess::Start(u"no-such-tool", {u"no-such-tool"}, {}, platform::ChildOutput::Pipe, &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(ChildProcess::Start(u"/bin/sh", {u"sh"}, u"no-such-folder", platform::ChildOutput::Pipe));
}

TEST_F(Processes, StopEndsTheChildAndWhatItStarted) {
  auto child = Shell("sleep 600 & echo $!; wait");
  ASSERT_TRUE(child);
  ChildLine line;
  ASSERT_TRUE(child->NextLine(line));
  const std::string grandchild = line.Bytes;
  // With a wait of 0, false means only that no line is ready, not that the output has ended.
  EXPECT_FALSE(child->NextLine(line, 0));  // nothing more yet
  EXPECT_TRUE(child->Running());
  child->Stop();
  EXPECT_FALSE(child->Running());
  // A child ended by a signal reports 128 plus the signal's number, here 137 for SIGKILL.
  EXPECT_EQ(child->Wait(), 128 + 9);
  // The kill reaches the whole group at once, but a process that was running
  // needs a moment to finish dying.
  std::string state = ProcState(grandchild);
  // Waits at most 200 times 10 ms, about 2 s. Z is a zombie, dead but not yet reaped by whichever
  // process inherited it.
  for (int i = 0; i < 200 && !(state.empty() || state == "Z"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state = ProcState(grandchild);
  }
  EXPECT_TRUE(state.empty() || state == "Z") << state;
}

TEST_F(Processes, ChildrenStillRunningAreEndedAtExit) {
  // exec puts sleep in the shell's place, so the pid is that of sleep itself.
  auto first = Shell("exec sleep 600");
  auto second = Shell("exec sleep 600", {}, {}, platform::ChildOutput::Discard);
  ASSERT_TRUE(first && second);
  const std::string pid = std::to_string(second->Pid());
  second.reset();  // a dropped handle leaves its child running
  EXPECT_FALSE(ProcState(pid).empty());
  platform::EndChildProcesses();
  EXPECT_FALSE(first->Running());
  EXPECT_EQ(first->Wait(), 128 + 9);
  // Empty rather than Z: the child was reaped too, although its handle was dropped before.
  EXPECT_TRUE(ProcState(pid).empty());
}

TEST_F(Processes, DiscardedOutputGivesNoLines) {
  auto child = Shell("echo hidden; echo hidden >&2", {}, {}, platform::ChildOutput::Discard);
  ASSERT_TRUE(child);
  ChildLine line;
  EXPECT_FALSE(child->NextLine(line));
  EXPECT_EQ(child->Wait(), 0);
}
