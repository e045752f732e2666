// A sound: decoded audio that plays on channels. It is made from bytes (mp3, WAV or Ogg Vorbis,
// told apart by their contents) or loaded from a URL through the runtime's loaders, in which case
// it answers with "progress", then "complete" or "ioError"; a play asked for while it loads starts
// once the data has arrived. Module classes that derive from it carry sounds compiled into a
// module.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rt/audio/PcmData.h"
#include "rt/audio/SoundChannel.h"
#include "rt/audio/SoundTransform.h"
#include "rt/core/EventDispatcher.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"

namespace rt {

class IOErrorEvent;
class ProgressEvent;

class Sound : public EventDispatcher {
 public:
  Sound() = default;
  explicit Sound(PcmData pcm);
  ~Sound() override;

  // Decodes compressed sound bytes; throws IOError when they are not a sound.
  void loadBytes(std::span<const uint8_t> bytes);
  // Loads and decodes what the URL holds (closing a load in progress first).
  void load(Ref<URLRequest> request);
  // Stops a load in progress; plays waiting for it are dropped.
  void close();

  // Plays from `startTime` milliseconds, `passes` times in a row without a gap (the later passes
  // from the beginning), with the given volume and pan. Null when no voice is free or no runtime
  // runs.
  Ref<SoundChannel> play(double startTime = 0, int32_t passes = 1,
                         const SoundTransform& transform = {});

  // Length in milliseconds; 0 until decoded.
  double length() const { return m_pcm ? m_pcm->lengthMs() : 0; }
  bool loaded() const { return m_pcm != nullptr; }
  bool loading() const { return static_cast<bool>(m_fetch); }
  uint64_t bytesLoaded() const { return m_bytesLoaded; }
  uint64_t bytesTotal() const { return m_bytesTotal; }
  const std::shared_ptr<const PcmData>& pcm() const { return m_pcm; }

 private:
  void onProgress(ProgressEvent& e);
  void onFetched(Event& e);
  void onFetchFailed(IOErrorEvent& e);
  void startWaiting();

  std::shared_ptr<const PcmData> m_pcm;
  Ref<URLLoader> m_fetch;
  std::vector<Ref<SoundChannel>> m_waiting;
  uint64_t m_bytesLoaded = 0;
  uint64_t m_bytesTotal = 0;
};

}  // namespace rt
