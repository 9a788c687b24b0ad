/*
 * Turns play requests into device voices and keeps each channel in step with its voice. playing_
 * maps a voice to its channel and owns a reference to it; a nonzero voice_ marks the channel as
 * playing. Sounds and channels hold the engine weakly, so their calls forward to it while it lives
 * and fall back to stored values afterwards. An ending, whether by stop, stopAll or completion,
 * saves the final position, zeroes voice_ and drops the map entry.
 */
#include "runtime/sound/sound_engine.hpp"

#include <algorithm>
#include <vector>

#include "runtime/core/log.hpp"
#include "runtime/sound/sound.hpp"

namespace rt {
namespace detail {

double SoundEngine::volumeFor(const SoundChannel& channel) const {
  // The product is clamped, not the factors: master 2 and channel 0.4 give 0.8, while 2 and 0.8
  // give 1.
  return std::clamp(master_.volume * channel.transform_.volume, 0.0, 1.0);
}

SoundChannelPtr SoundEngine::play(const std::shared_ptr<SoundClip>& clip, double startMs, int loops,
                                  const SoundTransform& transform) {
  auto channel = std::make_shared<SoundChannel>(SoundChannel::Passkey{}, weak_from_this(),
                                                clip->name(), loops, transform);
  channel->lengthMs_ = clip->lengthMs();
  double start = std::clamp(startMs, 0.0, clip->lengthMs());
  int plays = std::max(1, loops);
  VoiceId voice = device_->start(clip, start, plays, volumeFor(*channel), now_());
  // The caller still gets a channel, not null, but one that is not playing and reports the clamped
  // start as its position.
  if (voice == 0) {
    log::write("[sound] ", "no free channel for \"" + clip->name() + "\"; it is not played");
    channel->finalPosition_ = start;
    return channel;
  }
  channel->voice_ = voice;
  playing_[voice] = channel;
  return channel;
}

void SoundEngine::stop(SoundChannel& channel) {
  if (channel.voice_ == 0) return;
  double now = now_();
  // Must come before the device's stop: a device may forget the voice there, as the silent one
  // does, and then report 0.
  channel.finalPosition_ = device_->position(channel.voice_, now);
  device_->stop(channel.voice_, now);
  VoiceId voice = channel.voice_;
  channel.voice_ = 0;
  playing_.erase(voice);  // may release the channel: touch it no more
}

void SoundEngine::stopAll() {
  // The local map keeps the channels alive until the loop is done, while playing_ is already
  // empty.
  auto all = std::move(playing_);
  playing_.clear();
  double now = now_();
  for (auto& [voice, channel] : all) {
    channel->finalPosition_ = device_->position(voice, now);
    device_->stop(voice, now);
    channel->voice_ = 0;
  }
}

void SoundEngine::applyVolume(SoundChannel& channel) {
  if (channel.voice_ != 0) device_->setVolume(channel.voice_, volumeFor(channel), now_());
}

double SoundEngine::position(const SoundChannel& channel) const {
  if (channel.voice_ == 0) return channel.finalPosition_;
  return device_->position(channel.voice_, now_());
}

void SoundEngine::setMaster(const SoundTransform& t) {
  master_ = t;
  for (auto& [voice, channel] : playing_) applyVolume(*channel);
}

void SoundEngine::deliverCompletions() {
  double now = now_();
  std::vector<SoundChannelPtr> ended;
  // The device reports a finished voice once, so its channel must be settled in this pass.
  for (VoiceId voice : device_->takeFinished(now)) {
    auto it = playing_.find(voice);
    if (it == playing_.end()) continue;  // stopped meanwhile
    SoundChannelPtr channel = std::move(it->second);
    playing_.erase(it);
    channel->finalPosition_ = channel->lengthMs_;  // the device has forgotten the voice
    channel->voice_ = 0;
    // Holds the channel through its dispatch, as playing_ may have had the last reference.
    ended.push_back(std::move(channel));
  }
  // Listeners may play or stop other sounds: bookkeeping is done first.
  for (auto& channel : ended) {
    Event e(SoundChannel::SOUND_COMPLETE);
    channel->dispatchEvent(e);
  }
}

}  // namespace detail

SoundChannel::SoundChannel(Passkey, std::weak_ptr<detail::SoundEngine> engine, std::string name,
                           int loops, SoundTransform transform)
    : engine_(std::move(engine)), name_(std::move(name)), loops_(loops), transform_(transform) {}

double SoundChannel::position() const {
  auto engine = engine_.lock();
  // Without an engine there is no device to ask, so the last saved position is the answer.
  return engine ? engine->position(*this) : finalPosition_;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  transform_ = transform;
  if (auto engine = engine_.lock()) engine->applyVolume(*this);
}

void SoundChannel::stop() {
  // The engine may hold the last reference to this channel: it clears voice_ itself.
  if (auto engine = engine_.lock())
    engine->stop(*this);
  else
    voice_ = 0;
}

SoundChannelPtr Sound::play(double startMs, int loops, const SoundTransform& transform) const {
  if (auto engine = engine_.lock()) return engine->play(clip_, startMs, loops, transform);
  log::write("[sound] ", "\"" + name() + "\" played after its library was closed");
  // The empty engine pointer makes this channel inert: it is not playing, its position is 0 and it
  // will not complete.
  return std::make_shared<SoundChannel>(
      SoundChannel::Passkey{}, std::weak_ptr<detail::SoundEngine>{}, name(), loops, transform);
}

}  // namespace rt
