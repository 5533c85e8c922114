#include "platform/ffmpeg/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// Frames decoded ahead of the one shown: enough to ride out a slow frame, few enough that a 1280 x 720
// clip holds only some megabytes.
constexpr size_t kQueued = 4;
// A clip that states no frame rate is taken as 25 frames a second.
constexpr int64_t kDefaultFrameMs = 40;

struct Frame {
  int64_t ms = 0;  // play time at which it is due
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA rows
};

void QuietLog() {
  static std::once_flag once;
  // A damaged clip repeats its complaints on every round; the player copes, so standard error stays quiet.
  std::call_once(once, [] {
    if (av_log_get_level() > AV_LOG_FATAL) av_log_set_level(AV_LOG_FATAL);
  });
}

}  // namespace

struct VideoPlayer::State {
  ~State() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  void Work();
  bool OpenInput();
  bool Round();
  bool Deliver();
  bool Push(Frame made);

  std::string path;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  int64_t startPts = 0;     // timestamp of the clip's first frame
  int64_t frameMs = kDefaultFrameMs;
  int64_t roundStart = 0;   // play time at which the current round began
  int64_t lastMs = -1;      // play time of the last frame of this round
  int64_t roundFrames = 0;  // frames delivered in this round

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Frame> queue;   // decoded, not yet taken; oldest first
  std::vector<uint8_t> spare;  // a taken frame's buffer, reused
  int width = 1;
  int height = 1;
  bool stop = false;
  bool ended = false;  // the worker has finished
  std::atomic<bool> failed{false};
  std::atomic<int64_t> decoded{0};
  std::thread worker;
};

bool VideoPlayer::State::OpenInput() {
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (!packet || !frame) return false;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(format, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) return false;
  // Only the picture is wanted: the demuxer drops every other stream's packets.
  for (unsigned i = 0; i < format->nb_streams; ++i)
    if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
  const AVStream* video = format->streams[stream];
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0) return false;
  codec->thread_count = 2;
  if (avcodec_open2(codec, decoder, nullptr) < 0) return false;
  startPts = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
  const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) frameMs = std::max<int64_t>(1, av_rescale(1000, rate.den, rate.num));
  return true;
}

bool VideoPlayer::State::Push(Frame made) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return stop || queue.size() < kQueued; });
  if (stop) return false;
  queue.push_back(std::move(made));
  ++decoded;
  changed.notify_all();
  return true;
}

// Scales and queues the decoded frame; false once the player is being closed.
bool VideoPlayer::State::Deliver() {
  int w = 1, h = 1;
  std::vector<uint8_t> buffer;
  {
    std::lock_guard lock(mutex);
    w = width;
    h = height;
    buffer.swap(spare);
  }
  scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), w, h,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return true;
  buffer.resize(static_cast<size_t>(w) * h * 4);
  uint8_t* planes[4] = {buffer.data(), nullptr, nullptr, nullptr};
  int strides[4] = {w * 4, 0, 0, 0};
  if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0) return true;

  const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : AV_NOPTS_VALUE;
  int64_t ms = lastMs < 0 ? roundStart : lastMs + frameMs;
  if (pts != AV_NOPTS_VALUE)
    ms = roundStart + av_rescale_q(pts - startPts, format->streams[stream]->time_base, AVRational{1, 1000});
  // A damaged timestamp never sends the clip back in time.
  if (lastMs >= 0 && ms <= lastMs) ms = lastMs + 1;
  lastMs = ms;
  ++roundFrames;
  return Push(Frame{ms, w, h, std::move(buffer)});
}

// Decodes the clip once from where the demuxer stands; false when the worker should end.
bool VideoPlayer::State::Round() {
  roundFrames = 0;
  bool input = true;
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stop) return false;
    }
    if (input) {
      const int read = av_read_frame(format, packet);
      if (read < 0) {
        input = false;
        avcodec_send_packet(codec, nullptr);
      } else {
        if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
      }
    }
    for (;;) {
      const int got = avcodec_receive_frame(codec, frame);
      if (got == AVERROR_EOF) return roundFrames > 0;
      if (got < 0) break;
      const bool more = Deliver();
      av_frame_unref(frame);
      if (!more) return false;
    }
    // A decoder that wants input while the file has none left is done with this round.
    if (!input) return roundFrames > 0;
  }
}

void VideoPlayer::State::Work() {
  if (!OpenInput()) {
    failed = true;
  } else {
    while (Round()) {
      // Round again from the start, the next round's times following the last frame of this one.
      roundStart = lastMs + frameMs;
      lastMs = -1;
      if (av_seek_frame(format, stream, startPts, AVSEEK_FLAG_BACKWARD) < 0 &&
          avformat_seek_file(format, -1, INT64_MIN, 0, INT64_MAX, 0) < 0)
        break;
      avcodec_flush_buffers(codec);
    }
    if (decoded == 0) failed = true;
  }
  std::lock_guard lock(mutex);
  ended = true;
  changed.notify_all();
}

VideoPlayer::VideoPlayer(std::unique_ptr<State> state) : state_(std::move(state)) {}

VideoPlayer::~VideoPlayer() = default;

std::unique_ptr<VideoPlayer> VideoPlayer::Open(const std::string& path, int width, int height) {
  QuietLog();
  auto state = std::make_unique<State>();
  state->path = path;
  state->width = std::max(1, width);
  state->height = std::max(1, height);
  State* raw = state.get();
  state->worker = std::thread([raw] { raw->Work(); });
  return std::unique_ptr<VideoPlayer>(new VideoPlayer(std::move(state)));
}

void VideoPlayer::SetSize(int width, int height) {
  std::lock_guard lock(state_->mutex);
  state_->width = std::max(1, width);
  state_->height = std::max(1, height);
}

bool VideoPlayer::Take(int64_t ms, TPixmap& image) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  // Frames already overtaken by the play time are skipped: a slow machine shows fewer, never late ones.
  while (s.queue.size() >= 2 && s.queue[1].ms <= ms) s.queue.pop_front();
  if (s.queue.empty()) return false;
  // The first picture shows at once, whatever time its frame states.
  if (s.queue.front().ms > ms && !image.Pixels.empty()) return false;
  Frame& next = s.queue.front();
  image.Width = next.width;
  image.Height = next.height;
  image.Pixels.swap(next.pixels);
  s.spare = std::move(next.pixels);
  s.queue.pop_front();
  s.changed.notify_all();
  return true;
}

bool VideoPlayer::Failed() const { return state_->failed; }

int64_t VideoPlayer::Decoded() const { return state_->decoded; }

void VideoPlayer::WaitReady(int64_t ms) {
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] {
    // What Take would skip makes room for the worker.
    bool dropped = false;
    while (s.queue.size() >= 2 && s.queue[1].ms <= ms) {
      s.queue.pop_front();
      dropped = true;
    }
    if (dropped) s.changed.notify_all();
    return s.ended || (!s.queue.empty() && s.queue.back().ms > ms);
  });
}

}  // namespace platform
