#include "platform/ffmpeg/AudioDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <numeric>
#include <vector>

#include "platform/ffmpeg/MemoryInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

// How a seek stays sample-accurate whatever the format:
// - Song time 0 is the first sample the decoder gives from the start (an MP3's
//   encoder delay, which FFmpeg drops, is not part of it); frames decoded from
//   the start are placed by counting samples.
// - An Ogg seek starts from a freshly opened input: FFmpeg's Ogg demuxer
//   mislabels the packets after a seek once it has read the last page. Other
//   demuxers keep what they learnt (an MP3's index of frames, without which a
//   seek reads the file from its start).
// - The demuxer is sent well before the target, and the first frame it gives
//   is placed by its timestamp (relative to the timestamp of song time 0);
//   the frames up to the target are decoded and dropped.
// - A landing after the target backs off further; a frame without a timestamp
//   makes the decoder count from the start instead.
// - At another rate than the mixer's, the rate converter is fed from a source
//   sample that falls on an output sample (as sample 0 does), a little before
//   the target so that its filter fills, and the output up to the target is
//   dropped: the converter then runs in the same phase as from the start.

namespace platform {

namespace {

// How much FFmpeg reads ahead to learn what a header leaves open: what a
// WAV's samples hold (probed before the first packet is handed out, after a
// seek too) and a raw MP3's length (from its bit rate). With the default
// (5 MB) that costs ~500 ms on a long WAV, with 32 KiB still ~3 ms.
constexpr int kProbeSize = 4096;

// How far before a target the demuxer is sent, tried in turn while it lands
// after the target. The first is a preroll: codecs that need earlier frames
// decode them and drop them (MP3's bit reservoir reaches ~300 ms back at the
// lowest rates; overlapped transforms need one frame).
constexpr std::array<int64_t, 3> kBackoffMs = {500, 2000, 20000};

// A sample index or timestamp not known (indices may be negative).
constexpr int64_t kUnknown = INT64_MIN;

// Source samples fed to the rate converter ahead of a target, more than its
// filter spans.
constexpr int64_t kConverterLead = 256;

void QuietLog() {
  static std::once_flag once;
  // Damaged frames are skipped; FFmpeg's per-frame warnings would only flood
  // standard error.
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

}  // namespace

struct AudioDecoder::State {
  ~State() {
    Close();
    av_frame_free(&frame);
    av_packet_free(&packet);
    av_channel_layout_uninit(&outLayout);
  }

  bool Open();
  void Close();
  bool Restart();
  void Flush();
  void SeekBefore(int64_t backoffMs);
  bool Decode();
  bool Refill();
  bool Convert();
  bool Configure();
  bool Keep(int made);
  int64_t Place();
  bool Complete() const;
  int SourceRate() const { return codec && codec->sample_rate > 0 ? codec->sample_rate : rate; }
  int64_t StatedLength() const;

  int rate = 0;
  int channels = 0;
  std::string url;                 // the file, "" for memory
  std::span<const uint8_t> bytes;  // the song in memory
  std::unique_ptr<MemoryInput> memory;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool freshToSeek = false;   // the demuxer must be reopened before a seek
  int64_t origin = kUnknown;  // timestamp of song time 0, once decoded
  int64_t lengthMs = 0;       // what the container states, taken at the first open
  AVChannelLayout outLayout{};

  // What the resampler was set up for.
  int inFormat = -1;
  int inRate = 0;
  AVChannelLayout inLayout{};

  // Converted frames not yet handed out.
  std::vector<float> pending;
  size_t pendingPos = 0;

  int64_t nextSample = 0;  // song-time index of the next decoded sample
  bool place = false;      // the next frame follows a demuxer seek
  int64_t dropTo = -1;     // first source sample to convert after a seek; -1 none
  int64_t dropOut = 0;     // converted frames then still to drop
  size_t backoff = 0;      // index into kBackoffMs of the seek in progress

  bool inputEnded = false;
  bool decoderEnded = false;
  bool ended = false;
};

// Opens the input and its decoder from the start.
bool AudioDecoder::State::Open() {
  if (!packet) packet = av_packet_alloc();
  if (!frame) frame = av_frame_alloc();
  format = avformat_alloc_context();
  if (!packet || !frame || !format) return false;
  if (url.empty()) {
    memory = std::make_unique<MemoryInput>(bytes);
    if (!memory->Context()) return false;
    format->pb = memory->Context();
  }
  AVDictionary* options = nullptr;
  // Playlists and similar containers may name further inputs: only local
  // files, never the network.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set_int(&options, "probesize", kProbeSize, 0);
  const int opened = avformat_open_input(&format, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return false;  // FFmpeg has freed the context
  stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  // Most headers state all that is needed (the decoder itself tells the rest);
  // reading on costs milliseconds per song, and more with a cover picture,
  // which would be decoded.
  if (stream < 0 || !Complete()) {
    // Failing here only leaves some parameters unknown; the decoder decides.
    avformat_find_stream_info(format, nullptr);
    stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  }
  if (stream < 0) return false;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
  }
  AVStream* st = format->streams[stream];
  const AVCodec* decoder = avcodec_find_decoder(st->codecpar->codec_id);
  if (!decoder) return false;
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, st->codecpar) < 0) return false;
  codec->pkt_timebase = st->time_base;
  codec->thread_count = 1;  // the song's worker thread is enough
  if (avcodec_open2(codec, decoder, nullptr) < 0) return false;

  freshToSeek = std::strcmp(format->iformat->name, "ogg") == 0;
  pending.clear();
  pendingPos = 0;
  nextSample = 0;
  place = false;
  inputEnded = decoderEnded = ended = false;
  return true;
}

// True when the header stated the audio stream's rate and the length.
bool AudioDecoder::State::Complete() const {
  const AVStream* st = format->streams[stream];
  return st->codecpar->sample_rate > 0 && st->codecpar->ch_layout.nb_channels > 0 &&
         (st->duration != AV_NOPTS_VALUE || format->duration != AV_NOPTS_VALUE);
}

void AudioDecoder::State::Close() {
  swr_free(&resampler);
  inFormat = -1;
  av_channel_layout_uninit(&inLayout);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  memory.reset();
}

bool AudioDecoder::State::Restart() {
  Close();
  if (Open()) return true;
  Close();  // a song that cannot be reopened has ended
  ended = true;
  return false;
}

// Forgets what the decoder and the converter hold, for a seek.
void AudioDecoder::State::Flush() {
  avcodec_flush_buffers(codec);
  swr_free(&resampler);
  inFormat = -1;
  pending.clear();
  pendingPos = 0;
  inputEnded = decoderEnded = ended = false;
}

// Sends the demuxer at least `backoffMs` before the seek target. Near the
// start, or without a known origin, it restarts and counts instead.
void AudioDecoder::State::SeekBefore(int64_t backoffMs) {
  const int64_t targetMs = av_rescale(dropTo, 1000, SourceRate());
  if (origin == kUnknown || targetMs <= backoffMs || freshToSeek) {
    if (!Restart()) return;
    if (origin == kUnknown || targetMs <= backoffMs) return;
  } else {
    Flush();
  }
  AVStream* st = format->streams[stream];
  const int64_t ts = origin + av_rescale_q(targetMs - backoffMs, AVRational{1, 1000}, st->time_base);
  // Landing at or before the timestamp is what the drop needs.
  if (avformat_seek_file(format, stream, INT64_MIN, ts, ts, 0) < 0 &&
      av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD) < 0) {
    Restart();  // cannot seek: count from the start
    return;
  }
  place = true;
}

// Song-time index of the first sample of the frame that follows a seek;
// kUnknown without a timestamp.
int64_t AudioDecoder::State::Place() {
  const int64_t pts = frame->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) return kUnknown;
  const AVRational tb = format->streams[stream]->time_base;
  const int64_t index = av_rescale_q(pts - origin, tb, AVRational{1, frame->sample_rate});
  // Timestamps coarser than a sample (ASF counts milliseconds) only tell the
  // frame; decoders with such containers give frames of one size, so the
  // index is a whole number of frames from song time 0.
  if (static_cast<int64_t>(tb.num) * frame->sample_rate > tb.den) {
    const int64_t size = frame->nb_samples;
    return (index >= 0 ? index + size / 2 : index - size / 2) / size * size;
  }
  return index;
}

// (Re)creates the resampler when the decoded format differs from what it was
// set up for.
bool AudioDecoder::State::Configure() {
  AVChannelLayout layout{};
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame->ch_layout) == 0) {
    av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
  } else {
    av_channel_layout_copy(&layout, &frame->ch_layout);
  }
  if (resampler && frame->format == inFormat && frame->sample_rate == inRate &&
      av_channel_layout_compare(&layout, &inLayout) == 0) {
    av_channel_layout_uninit(&layout);
    return true;
  }
  swr_free(&resampler);
  const int made = swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_FLT, rate, &layout,
                                       static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&inLayout);
  inLayout = layout;
  inFormat = frame->format;
  inRate = frame->sample_rate;
  if (made < 0 || swr_init(resampler) < 0) {
    swr_free(&resampler);
    return false;
  }
  return true;
}

// Converts the decoded frame into `pending`, less what a seek drops; false
// when nothing of it is kept.
bool AudioDecoder::State::Convert() {
  if (frame->nb_samples <= 0 || frame->sample_rate <= 0) return false;
  if (origin == kUnknown && !place && nextSample == 0) {
    const int64_t pts = frame->best_effort_timestamp;
    origin = pts == AV_NOPTS_VALUE ? 0 : pts;
  }
  int64_t first = nextSample;
  if (place) {
    first = Place();
    if (first == kUnknown) {
      SeekBefore(INT64_MAX);  // no timestamps to go by: count from the start
      return false;
    }
    if (first > dropTo) {
      // The demuxer landed after the target: go further back.
      ++backoff;
      SeekBefore(backoff < kBackoffMs.size() ? kBackoffMs[backoff] : INT64_MAX);
      return false;
    }
    place = false;
  }
  nextSample = first + frame->nb_samples;
  int skip = 0;
  if (dropTo >= 0) {
    if (nextSample <= dropTo) return false;
    skip = static_cast<int>(std::max<int64_t>(0, dropTo - first));
    dropTo = -1;
  }
  if (!Configure()) return false;

  const auto sampleFormat = static_cast<AVSampleFormat>(frame->format);
  const int planar = av_sample_fmt_is_planar(sampleFormat);
  const int bytes = av_get_bytes_per_sample(sampleFormat);
  const int planes = planar ? frame->ch_layout.nb_channels : 1;
  const int stride = planar ? bytes : bytes * frame->ch_layout.nb_channels;
  std::vector<const uint8_t*> in(static_cast<size_t>(std::max(planes, 1)));
  for (int p = 0; p < planes; ++p) in[static_cast<size_t>(p)] = frame->extended_data[p] + skip * stride;

  const int count = frame->nb_samples - skip;
  const int room = swr_get_out_samples(resampler, count);
  if (room <= 0) return false;
  pending.resize(static_cast<size_t>(room) * static_cast<size_t>(channels));
  auto* out = reinterpret_cast<uint8_t*>(pending.data());
  return Keep(swr_convert(resampler, &out, room, in.data(), count));
}

// Keeps the `made` frames converted into `pending`, less what a seek still
// drops; false when none are left.
bool AudioDecoder::State::Keep(int made) {
  const auto frames = static_cast<int64_t>(std::max(made, 0));
  pending.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  const int64_t dropped = std::min(frames, dropOut);
  dropOut -= dropped;
  pendingPos = static_cast<size_t>(dropped) * static_cast<size_t>(channels);
  return frames > dropped;
}

// Runs the decoder until a frame is kept in `pending`; false at the end of
// the stream.
bool AudioDecoder::State::Decode() {
  while (!decoderEnded && !ended) {
    const int received = avcodec_receive_frame(codec, frame);
    if (received == 0) {
      const bool kept = Convert();
      av_frame_unref(frame);
      if (kept) return true;
      continue;
    }
    if (received != AVERROR(EAGAIN) || inputEnded) {
      decoderEnded = true;
      break;
    }
    if (av_read_frame(format, packet) < 0) {
      inputEnded = true;
      avcodec_send_packet(codec, nullptr);  // drain what the decoder holds
      continue;
    }
    // A damaged packet is skipped, as players do.
    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
  }
  return false;
}

// Fills `pending`; false at the end of the song.
bool AudioDecoder::State::Refill() {
  if (Decode()) return true;
  // The resampler keeps a few frames of filter history until drained.
  if (!resampler || dropTo >= 0 || ended) return false;
  const int room = swr_get_out_samples(resampler, 0);
  if (room <= 0) return false;
  pending.resize(static_cast<size_t>(room) * static_cast<size_t>(channels));
  auto* out = reinterpret_cast<uint8_t*>(pending.data());
  return Keep(swr_convert(resampler, &out, room, nullptr, 0));
}

AudioDecoder::AudioDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

AudioDecoder::~AudioDecoder() = default;

std::unique_ptr<AudioDecoder> AudioDecoder::OpenFile(const std::string& path, int rate, int channels) {
  QuietLog();
  auto state = std::make_unique<State>();
  state->rate = rate;
  state->channels = channels;
  av_channel_layout_default(&state->outLayout, channels);
  // The "file:" prefix keeps a name such as "Live: 1999.mp3" from being read
  // as a protocol.
  state->url = "file:" + path;
  if (!state->Open()) return nullptr;
  state->lengthMs = state->StatedLength();
  return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(state)));
}

std::unique_ptr<AudioDecoder> AudioDecoder::OpenMemory(std::span<const uint8_t> bytes, int rate, int channels) {
  QuietLog();
  auto state = std::make_unique<State>();
  state->rate = rate;
  state->channels = channels;
  av_channel_layout_default(&state->outLayout, channels);
  state->bytes = bytes;
  if (!state->Open()) return nullptr;
  state->lengthMs = state->StatedLength();
  return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(state)));
}

int64_t AudioDecoder::LengthMs() const { return state_->lengthMs; }

int64_t AudioDecoder::State::StatedLength() const {
  const AVStream* st = format->streams[stream];
  const AVRational ms{1, 1000};
  int64_t length = 0;
  if (st->duration != AV_NOPTS_VALUE) {
    length = av_rescale_q(st->duration, st->time_base, ms);
    // FFmpeg's MPEG audio demuxer counts the encoder delay it skips (its
    // start time) in the duration; other demuxers give the span from start.
    const AVCodecID id = st->codecpar->codec_id;
    if ((id == AV_CODEC_ID_MP3 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP1) && st->start_time != AV_NOPTS_VALUE) {
      length -= av_rescale_q(st->start_time, st->time_base, ms);
    }
  } else if (format->duration != AV_NOPTS_VALUE) {
    length = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, ms);
  }
  return std::max<int64_t>(length, 0);
}

size_t AudioDecoder::Read(float* out, size_t frames) {
  State& s = *state_;
  const auto channels = static_cast<size_t>(s.channels);
  size_t done = 0;
  while (done < frames) {
    if (s.pendingPos < s.pending.size()) {
      const size_t count = std::min(frames - done, (s.pending.size() - s.pendingPos) / channels);
      std::memcpy(out + done * channels, s.pending.data() + s.pendingPos, count * channels * sizeof(float));
      s.pendingPos += count * channels;
      done += count;
      continue;
    }
    if (s.ended || !s.codec) break;
    if (!s.Refill()) s.ended = true;
  }
  return done;
}

void AudioDecoder::Seek(int64_t ms) {
  State& s = *state_;
  if (s.origin == kUnknown) {
    // Song time 0 is told by the first frame from the start.
    s.dropTo = -1;
    s.dropOut = 0;
    if (!s.Restart()) return;
    s.Decode();
  }
  if (!s.codec) return;
  ms = std::max<int64_t>(ms, 0);
  const int source = s.SourceRate();
  const int64_t target = av_rescale_rnd(ms, source, 1000, AV_ROUND_DOWN);
  s.dropTo = target;
  s.dropOut = 0;
  if (source != s.rate) {
    // Source samples that are a multiple of `step` fall on output samples.
    const int64_t common = std::gcd(source, s.rate);
    const int64_t step = source / common;
    const int64_t start = std::max<int64_t>(0, (target - kConverterLead) / step * step);
    s.dropTo = start;
    s.dropOut = av_rescale_rnd(ms, s.rate, 1000, AV_ROUND_DOWN) - start / step * (s.rate / common);
  }
  s.backoff = 0;
  s.SeekBefore(kBackoffMs[0]);
}

}  // namespace platform
