#pragma once
// Child processes. A child starts from an argument vector (no shell ever sees
// it), in a process group of its own, optionally in another working folder.
// Its output and error streams are piped to us or sent to /dev/null. Children
// still running when the program exits are ended.

#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace platform {

enum class ChildOutput { Pipe, Discard };

// Which stream of the child a line came from.
enum class ChildChannel { Output, Error };

struct ChildLine {
  ChildChannel Channel = ChildChannel::Output;
  std::string Bytes;  // the line without its line end, as the child wrote it
};

struct ChildState;

class ChildProcess {
 public:
  // Starts `program` (a path, relative to our working folder; it is not
  // looked up in PATH) with `args` as its argument vector (args[0] included),
  // in the working folder `folder` (empty: ours). nullptr when the program cannot be started; `error` then holds
  // the system's reason.
  static std::unique_ptr<ChildProcess> Start(const Text& program, const std::vector<Text>& args,
                                             const Text& folder = {}, ChildOutput output = ChildOutput::Pipe,
                                             std::string* error = nullptr);
  // Closes the pipes. A child still running is left running; it is ended at
  // program exit.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int Pid() const { return pid_; }

  // The next complete line from either pipe, waiting up to `timeout_ms` for
  // one (-1: without limit). A last line without a line end is delivered when
  // its pipe closes. False when both pipes are closed and drained, or when
  // the time ran out.
  bool NextLine(ChildLine& line, int timeout_ms = -1);

  // True while the child has not ended (asks without waiting).
  bool Running();
  // Waits for the child to end. Its exit code, or 128 + the signal number
  // when a signal ended it.
  int Wait();
  // Ends the child's whole process group at once and reaps it; the exit
  // status stays readable through Wait.
  void Stop();

 private:
  ChildProcess() = default;
  // Hands out the first complete line held for pipe `index`.
  bool TakeLine(int index, ChildLine& line);
  void ClosePipe(int index);

  int pid_ = -1;
  std::shared_ptr<ChildState> state_;  // shared with the list of children ended at exit
  int fds_[2] = {-1, -1};         // output and error pipes, -1 once closed
  std::string buffers_[2];        // bytes read but not yet handed out as lines
};

// Ends every child still running (the last step of shut-down; also run by
// exit()).
void EndChildProcesses();

// A command line split at blanks and tabs into an argument vector; double quotes keep blanks inside an
// argument and are dropped. Nothing else is special: no shell ever reads the result.
std::vector<Text> SplitCommandLine(const Text& line);

}  // namespace platform
