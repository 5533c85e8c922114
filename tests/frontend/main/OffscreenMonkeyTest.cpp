// The running program under random input: the real start-up over two libraries, then for a given number
// of logic ticks random presses of the bound keys, pointer moves and commands of the dispatcher, then a
// quit. Nothing may crash, the program must stay in its loop until the quit, and the heap must not grow
// after the first 10,000 ticks. ARCOVEX_MONKEY_TICKS sets the ticks (20,000 unless given; two hours of play
// are 216,000), ARCOVEX_MONKEY_SEED the seed (printed, so a failing run can be repeated).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "platform/Clock.h"
#include "platform/posix/Memory.h"
#include "tests/frontend/main/OffscreenProgram.h"

namespace {

constexpr int64_t kWarmTicks = 10000;
// The heap is compared by its lowest point over this many ticks, right after the warm-up and at the end,
// so that a frame's passing allocations do not count.
constexpr int64_t kSpan = 1000;
// What the heap may grow by after the warm-up: the history and the popularity list still fill towards
// their limits. A leak of a few hundred bytes a tick goes far beyond it.
constexpr int64_t kHeapGrowthLimit = 2 << 20;

int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

// What a visitor can do without ending the run or leaving the screens: no quit or shut-down, no text
// entry (it waits for typing), no rescans or screenshots (files), no GUI or screen changes.
const std::set<std::u16string> kCommands = {
    u"AddSong",     u"AddAll",      u"Back",        u"Cancel",    u"Clear",        u"FastBackward", u"FastForward",
    u"GenreLock",   u"GenreUnlock", u"History",     u"Popular",   u"Queue",        u"Home",         u"InsertCoin1",
    u"InsertCoin2", u"Left",        u"Right",       u"LetterUp",  u"LetterDown",   u"Loop",         u"MoveLeft",
    u"MoveRight",   u"MoveDown",    u"MoveUp",      u"NextSong",  u"OK",           u"PageDown",     u"PageUp",
    u"Parent",      u"Pause/Resume", u"Random",     u"Remove",    u"Select",       u"Skip",         u"Sort",
    u"Stop",        u"VolumeDown",  u"VolumeUp",    u"VolumeMute", u"Library 1",   u"Library 2",    u"Blank",
    u"ShowCoverart", u"HideCoverart"};

class OffscreenMonkey : public OffscreenProgram {
 protected:
  // The SDL scancodes of the keyboard keys bound to a command the run may use.
  static std::vector<int> BoundKeys() {
    std::vector<int> keys;
    for (const auto& binding : TControllers::Bindings) {
      if (Lower(binding->sType) != u"keyboard" || binding->sScancode == 0) continue;
      Text action = binding->sAction;
      for (const char16_t* suffix : {u" (1)", u" (2)", u" (3)", u" (4)"})
        if (EndsWith(action, suffix)) action.resize(action.size() - 4);
      if (!kCommands.contains(action)) continue;
      for (int scancode = 1; scancode < 512; ++scancode)
        if (platform::KeyCodeOfScancode(scancode) == binding->sScancode) keys.push_back(scancode);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
  }
};

TEST_F(OffscreenMonkey, RandomInputForThousandsOfTicksKeepsTheProgramRunningInFlatMemory) {
  const int64_t ticks = FromEnvironment("ARCOVEX_MONKEY_TICKS", 20000);
  const auto seed = static_cast<uint32_t>(FromEnvironment("ARCOVEX_MONKEY_SEED", std::random_device{}()));
  std::printf("monkey: %lld ticks, seed %u (ARCOVEX_MONKEY_SEED=%u repeats it)\n", static_cast<long long>(ticks),
              seed, seed);
  std::fflush(stdout);
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

  for (const char* title : {"Waterloo", "Fernando", "Mamma Mia"}) Song("Pop", "Abba", "Gold", title);
  Song("Pop", "Blondie", "Parallel Lines", "Heart of Glass");
  for (const char* title : {"Innuendo", "Headlong"}) Song("Rock", "Queen", "Innuendo", title);
  Song("Rock", "Rush", "Moving Pictures", "Limelight");
  CreateLibraries({"Pop", "Rock"});
  InstallPlugin();
  // Settings as an owner would have them: a queue of at most ten songs (the random adds outrun the
  // one-second songs). The software renderer draws: through OpenGL the heap would also hold what the GL
  // driver here (Mesa's llvmpipe) keeps per drawing state, which grows for hours towards its own limit and
  // hides the program's own memory.
  TColors::SetColours(u"Main", 124, 122, 144, 240);
  TConfig::MaxSongs = 10;
  TConfig::GraphicMode = 0;
  TConfig::Save();
  TConfig::Reset();
  TColors::Reset();

  platform::ScopedFakeClock clock;
  const std::vector<Text> commands(kCommands.begin(), kCommands.end());
  std::vector<int> keys;
  int held = 0;  // the scancode held down, 0 for none
  int64_t done = 0, nextReport = kWarmTicks;
  int64_t heapAfterWarm = INT64_MAX, heapAtEnd = INT64_MAX;  // lowest points of the two spans
  bool quitting = false;
  // What the run went through, printed at its end to show the input reached the program.
  int presses = 0, sent = 0;
  size_t longestQueue = 0;
  std::set<Text> screens;

  const int code = RunWith([&] {
    if (quitting) return;
    // A logic tick (30 Hz) falls due every third pass, so the run goes as fast as the machine paints. The
    // passes between ticks take the input: a pass with a tick due handles the tick instead of an input
    // event, as when the real loop runs many passes per tick.
    clock->Advance(11);
    done += TMain::ElapsedTicks;
    if (done >= kWarmTicks && done < kWarmTicks + kSpan)
      heapAfterWarm = std::min(heapAfterWarm, platform::HeapBytesInUse());
    if (done >= ticks - kSpan && done >= kWarmTicks + kSpan)
      heapAtEnd = std::min(heapAtEnd, platform::HeapBytesInUse());
    // Progress of a long run; the program's own output is captured.
    if (done >= nextReport) {
      std::fprintf(stderr, "monkey: %lld ticks, heap %lld bytes\n", static_cast<long long>(done),
                   static_cast<long long>(platform::HeapBytesInUse()));
      nextReport += kWarmTicks;
    }
    longestQueue = std::max(longestQueue, TQueue::List.size());
    screens.insert(TInterface::PageStyle + u"/" + (TInterface::Library ? TInterface::Library->Interface : Text()));
    if (done >= ticks) {
      quitting = true;
      if (held) platform::InjectKey(TMain::Window->Id(), held, false);
      TMain::Command(u"Quit", u"", 1);
      return;
    }
    if (keys.empty()) keys = BoundKeys();
    const int window = TMain::Window->Id();
    if (held && chance(30)) {
      platform::InjectKey(window, held, false);
      held = 0;
    } else if (!held && !keys.empty() && chance(8)) {
      held = keys[random() % keys.size()];
      platform::InjectKey(window, held, true);
      ++presses;
    }
    if (chance(5)) platform::InjectMotion(window, static_cast<int>(random() % 640), static_cast<int>(random() % 480));
    if (chance(1)) platform::InjectWheel(window, chance(50) ? 1 : -1, false, 320, 240);
    if (chance(3)) {
      TMain::Command(commands[random() % commands.size()], u"", 0);
      ++sent;
    }
  });

  std::printf("monkey: %d key presses over %zu bound keys, %d commands, %zu screens, up to %zu queued, %zu in the history\n",
              presses, keys.size(), sent, screens.size(), longestQueue, THistory::List.size());

  EXPECT_EQ(code, 0);
  EXPECT_EQ(TConfig::MaxSongs, 10);
  EXPECT_EQ(TConfig::GraphicMode, 0);
  EXPECT_GE(done, ticks) << "the program left its loop early";
  if (ticks >= kWarmTicks + 2 * kSpan) {
    std::printf("monkey: heap at least %lld bytes in the %lld ticks after the first %lld, %lld bytes at the end\n",
                static_cast<long long>(heapAfterWarm), static_cast<long long>(kSpan),
                static_cast<long long>(kWarmTicks), static_cast<long long>(heapAtEnd));
    EXPECT_LE(heapAtEnd - heapAfterWarm, kHeapGrowthLimit);
  }
}

}  // namespace
