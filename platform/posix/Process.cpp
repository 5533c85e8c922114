#include "platform/posix/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

extern char** environ;

namespace platform {

// What the child list and the handle both need to know of one child.
struct ChildState {
  pid_t pid = -1;
  bool reaped = false;
  int status = 0;
};

namespace {

// Both live until the very end (never destroyed), because the exit handler
// that ends the children runs after static objects are gone.
std::mutex& ChildrenLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// Every child not yet reaped, so that none outlives the program.
std::vector<std::shared_ptr<ChildState>>& Children() {
  static auto* children = new std::vector<std::shared_ptr<ChildState>>;
  return *children;
}

int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Reaps one child (blocking or not); true once it is reaped. Call with the
// lock held.
bool ReapLocked(ChildState& state, bool block) {
  if (state.reaped) return true;
  int status = 0;
  pid_t got;
  do {
    got = waitpid(state.pid, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == state.pid) {
    state.reaped = true;
    state.status = DecodeStatus(status);
  } else if (got < 0) {
    // Nothing left to wait for (reaped elsewhere): treat it as gone.
    state.reaped = true;
    state.status = -1;
  }
  return state.reaped;
}

// Drops finished children from the list so that a long run collects no
// zombies. Call with the lock held.
void SweepLocked() {
  auto& children = Children();
  for (size_t i = 0; i < children.size();) {
    if (ReapLocked(*children[i], false))
      children.erase(children.begin() + static_cast<long>(i));
    else
      ++i;
  }
}

// Owns the spawn attribute objects for the duration of one start.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

void CloseBoth(int fds[2]) {
  for (int i = 0; i < 2; ++i) {
    if (fds[i] >= 0) close(fds[i]);
    fds[i] = -1;
  }
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const Text& program, const std::vector<Text>& args,
                                                  const Text& folder, ChildOutput output, std::string* error) {
  namespace fs = std::filesystem;
  static const bool registered = (std::atexit(EndChildProcesses), true);
  (void)registered;

  // The child changes folder before the program is looked up, so the path is
  // made absolute here, from our own working folder.
  fs::path path(ToUtf8(program));
  std::error_code ignored;
  path = fs::absolute(path, ignored);

  std::vector<std::string> arg_bytes;
  for (const Text& arg : args) arg_bytes.push_back(ToUtf8(arg));
  std::vector<char*> argv;
  for (std::string& arg : arg_bytes) argv.push_back(arg.data());
  std::string program_bytes = path.string();
  if (argv.empty()) argv.push_back(program_bytes.data());
  argv.push_back(nullptr);

  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  if (output == ChildOutput::Pipe) {
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
      if (error) *error = std::strerror(errno);
      CloseBoth(out);
      CloseBoth(err);
      return nullptr;
    }
    posix_spawn_file_actions_adddup2(&setup.actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&setup.actions, err[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
  }
  const std::string folder_bytes = ToUtf8(folder);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, folder_bytes.c_str());

  // Its own process group, so that ending it ends what it started; signal
  // dispositions and mask as a fresh program expects them.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  posix_spawnattr_setsigdefault(&setup.attributes, &all);
  posix_spawnattr_setsigmask(&setup.attributes, &none);

  std::unique_ptr<ChildProcess> child(new ChildProcess());
  child->state_ = std::make_shared<ChildState>();
  pid_t pid = -1;
  int result;
  {
    std::lock_guard<std::mutex> guard(ChildrenLock());
    SweepLocked();
    result = posix_spawn(&pid, program_bytes.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    if (result == 0) {
      child->state_->pid = pid;
      Children().push_back(child->state_);
    }
  }
  if (out[1] >= 0) close(out[1]);
  if (err[1] >= 0) close(err[1]);
  if (result != 0) {
    if (error) *error = std::strerror(result);
    if (out[0] >= 0) close(out[0]);
    if (err[0] >= 0) close(err[0]);
    return nullptr;
  }
  child->pid_ = pid;
  child->fds_[0] = out[0];
  child->fds_[1] = err[0];
  return child;
}

ChildProcess::~ChildProcess() {
  ClosePipe(0);
  ClosePipe(1);
}

void ChildProcess::ClosePipe(int index) {
  if (fds_[index] >= 0) close(fds_[index]);
  fds_[index] = -1;
}

bool ChildProcess::TakeLine(int index, ChildLine& line) {
  std::string& buffer = buffers_[index];
  const size_t end = buffer.find('\n');
  if (end == std::string::npos) return false;
  line.Channel = index == 0 ? ChildChannel::Output : ChildChannel::Error;
  line.Bytes = buffer.substr(0, end);
  if (!line.Bytes.empty() && line.Bytes.back() == '\r') line.Bytes.pop_back();
  buffer.erase(0, end + 1);
  return true;
}

bool ChildProcess::NextLine(ChildLine& line, int timeout_ms) {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    for (int i = 0; i < 2; ++i) {
      if (TakeLine(i, line)) return true;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds_[i] < 0 && !buffers_[i].empty()) {
        line.Channel = i == 0 ? ChildChannel::Output : ChildChannel::Error;
        line.Bytes = std::move(buffers_[i]);
        buffers_[i].clear();
        return true;
      }
    }
    pollfd polled[2];
    int count = 0;
    int which[2];
    for (int i = 0; i < 2; ++i) {
      if (fds_[i] < 0) continue;
      polled[count] = {fds_[i], POLLIN, 0};
      which[count++] = i;
    }
    if (count == 0) return false;
    int wait = -1;
    if (timeout_ms >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    const int ready = poll(polled, static_cast<nfds_t>(count), wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ClosePipe(0);
      ClosePipe(1);
      continue;
    }
    if (ready == 0) return false;
    for (int p = 0; p < count; ++p) {
      if (polled[p].revents == 0) continue;
      char chunk[4096];
      const ssize_t got = read(polled[p].fd, chunk, sizeof chunk);
      if (got > 0)
        buffers_[which[p]].append(chunk, static_cast<size_t>(got));
      else if (got == 0 || (errno != EINTR && errno != EAGAIN))
        ClosePipe(which[p]);
    }
  }
}

bool ChildProcess::Running() {
  std::lock_guard<std::mutex> guard(ChildrenLock());
  return !ReapLocked(*state_, false);
}

int ChildProcess::Wait() {
  {
    std::lock_guard<std::mutex> guard(ChildrenLock());
    if (state_->reaped) return state_->status;
  }
  // Blocking without the lock, so that other children can start meanwhile.
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &status, 0);
  } while (got < 0 && errno == EINTR);
  std::lock_guard<std::mutex> guard(ChildrenLock());
  if (!state_->reaped) {
    state_->reaped = true;
    state_->status = got == pid_ ? DecodeStatus(status) : -1;
  }
  return state_->status;
}

void ChildProcess::Stop() {
  {
    std::lock_guard<std::mutex> guard(ChildrenLock());
    if (!state_->reaped) {
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);  // in case it left its group
      ReapLocked(*state_, true);
    }
  }
  ClosePipe(0);
  ClosePipe(1);
}

void EndChildProcesses() {
  std::lock_guard<std::mutex> guard(ChildrenLock());
  for (const auto& state : Children()) {
    if (state->reaped) continue;
    kill(-state->pid, SIGKILL);
    kill(state->pid, SIGKILL);
    ReapLocked(*state, true);
  }
  Children().clear();
}

std::vector<Text> SplitCommandLine(const Text& line) {
  std::vector<Text> args;
  Text current;
  bool inArgument = false;
  bool quoted = false;
  for (const char16_t c : line) {
    if (c == u'"') {
      quoted = !quoted;
      inArgument = true;
    } else if (!quoted && (c == u' ' || c == u'\t')) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) args.push_back(current);
  return args;
}

}  // namespace platform
