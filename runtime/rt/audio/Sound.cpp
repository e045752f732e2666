/*
 * Decodes a sound from bytes or a URL and starts channels on the result. The decoded data sits in
 * m_pcm, which playing voices share. While a load runs, play() parks its channels in m_waiting,
 * and the end of the load either starts them or, on failure, lets them go. Each load first calls
 * close(), so one fetch at most is current.
 */
#include "rt/audio/Sound.h"

#include "rt/audio/AudioDecoder.h"
#include "rt/audio/AudioEngine.h"
#include "rt/core/ByteArray.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/ProgressEvent.h"

namespace rt {

Sound::Sound(PcmData pcm) : m_pcm(std::make_shared<const PcmData>(std::move(pcm))) {}

Sound::~Sound() {
  if (m_fetch) m_fetch->close();
}

void Sound::loadBytes(std::span<const uint8_t> bytes) {
  // Ends a running load and releases its waiting channels. If decoding then throws, the earlier
  // data and byte counts stay as they were.
  close();
  m_pcm = std::make_shared<const PcmData>(decodeAudio(bytes));
  m_bytesLoaded = m_bytesTotal = bytes.size();
}

void Sound::load(Ref<URLRequest> request) {
  close();
  // Without data but with a fetch, play() makes channels wait. Voices already playing hold the old
  // data themselves and carry on.
  m_pcm.reset();
  m_bytesLoaded = m_bytesTotal = 0;
  m_fetch = make<URLLoader>();
  m_fetch->setDataFormat(URLLoader::DataFormat::Binary);
  // Heard weakly, so that a sound let go of mid-load is freed; its destructor stops the fetch.
  m_fetch->addEventListener(ProgressEvent::PROGRESS, Fn::weak(this, &Sound::onProgress));
  m_fetch->addEventListener(Event::COMPLETE, Fn::weak(this, &Sound::onFetched));
  m_fetch->addEventListener(IOErrorEvent::IO_ERROR, Fn::weak(this, &Sound::onFetchFailed));
  m_fetch->load(std::move(request));
}

void Sound::close() {
  // The member is emptied before the loader is closed, so a nested call finds nothing to close.
  // Clearing the flags lets waiting channels go without starting; decoded data is kept.
  if (Ref<URLLoader> fetch = std::exchange(m_fetch, nullptr)) fetch->close();
  for (const Ref<SoundChannel>& channel : m_waiting) channel->m_waiting = false;
  m_waiting.clear();
}

Ref<SoundChannel> Sound::play(double startTime, int32_t passes, const SoundTransform& transform) {
  AudioEngine* engine = AudioEngine::current();
  // Null comes back when no runtime runs, when there is neither data nor a load, or when the
  // engine refuses the voice.
  if (!engine) return nullptr;
  auto channel = make<SoundChannel>();
  // Stored in the channel so that startWaiting() can use the same values after the load.
  channel->m_transform = transform;
  channel->m_startMs = startTime;
  channel->m_passes = passes;
  if (!m_pcm && m_fetch) {
    channel->m_waiting = true;
    m_waiting.push_back(channel);
    return channel;
  }
  if (!engine->start(*channel, m_pcm, startTime, passes)) return nullptr;
  return channel;
}

void Sound::startWaiting() {
  std::vector<Ref<SoundChannel>> waiting = std::move(m_waiting);
  m_waiting.clear();
  AudioEngine* engine = AudioEngine::current();
  for (const Ref<SoundChannel>& channel : waiting) {
    if (!channel->m_waiting) continue;  // stopped while the data loaded
    channel->m_waiting = false;
    if (engine) engine->start(*channel, m_pcm, channel->m_startMs, channel->m_passes);
  }
}

void Sound::onProgress(ProgressEvent& e) {
  // Counts bytes of the encoded file, not of decoded sound.
  m_bytesLoaded = e.bytesLoaded();
  m_bytesTotal = e.bytesTotal();
  dispatchEvent(make<ProgressEvent>(ProgressEvent::PROGRESS, e.bytesLoaded(), e.bytesTotal()));
}

void Sound::onFetched(Event&) {
  // Cleared first, so that a listener below can begin another load. The second reference keeps
  // this sound alive if a listener drops the last one.
  Ref<URLLoader> fetch = std::exchange(m_fetch, nullptr);
  Ref<Sound> keep = rt::ref(this);
  const Ref<ByteArray> bytes = fetch->data().as<ByteArray>();
  // Missing data becomes an empty span, which fails in the decoder and so ends in the same error
  // event as damaged data.
  const std::span<const uint8_t> data =
      bytes ? std::span<const uint8_t>(bytes->bytes()) : std::span<const uint8_t>();
  try {
    m_pcm = std::make_shared<const PcmData>(decodeAudio(data));
  } catch (const IOError& e) {
    // The fetch is already gone, so this only releases the waiting channels.
    close();
    dispatchEvent(make<IOErrorEvent>(IOErrorEvent::IO_ERROR, e.message(), IOErrorEvent::READ));
    return;
  }
  m_bytesLoaded = m_bytesTotal = data.size();
  // Parked channels start before the event, so they take voices ahead of anything a COMPLETE
  // listener plays.
  startWaiting();
  dispatchEvent(make<Event>(Event::COMPLETE));
}

void Sound::onFetchFailed(IOErrorEvent& e) {
  // The loader has already failed, so close() is left with just the waiting channels to release
  // before the error is passed on.
  m_fetch = nullptr;
  Ref<Sound> keep = rt::ref(this);
  close();
  dispatchEvent(make<IOErrorEvent>(IOErrorEvent::IO_ERROR, e.text(), e.errorID()));
}

namespace {
const ClassRegistration registration =
    describe<Sound>().base<EventDispatcher>().kind(ClassKind::Sound).runtimeClass();
}  // namespace

}  // namespace rt
