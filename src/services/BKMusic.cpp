/*
 * Keeps one music player alive for the whole run and plays short sounds and voice lines on
 * temporary child objects. Awake claims the shared instance, sets up the music source and applies
 * the stored volumes. Stored volumes pass through one clamp whenever they are read or written.
 * PlayTemp builds the objects for both PlaySound and the voice coroutine, RemoveLater takes them
 * away one by one, and ClaerVoice ends the coroutine and clears whatever is left.
 */
#include "services/BKMusic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

BKMusic* BKMusic::instance = nullptr;

namespace {

// Anything not finite becomes full volume first, because clamp would hand NaN straight back: NaN
// gives 1, 1.7 gives 1 and -0.2 gives 0.
float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

}  // namespace

float BKMusic::MusicValue() const { return Volume(PlayerPrefs::GetFloat(keys::GameMusicValue, 1.f)); }

void BKMusic::setMusicValue(float v) {
    musicValue = Volume(v);
    PlayerPrefs::SetFloat(keys::GameMusicValue, musicValue);
    PlayerPrefs::Save();
}

float BKMusic::SoundValue() const { return Volume(PlayerPrefs::GetFloat(keys::GameSoundValue, 1.f)); }

void BKMusic::setSoundValue(float v) {
    soundValue = Volume(v);
    PlayerPrefs::SetFloat(keys::GameSoundValue, soundValue);
    PlayerPrefs::Save();
}

void BKMusic::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!bkSource) bkSource = GetComponent<AudioSource>();
    if (bkSource) {
        // The player's music volume is this source's own volume already.
        bkSource->setBus(AudioBus::Master);
        bkSource->setLoop(true);
        bkSource->setPlayOnAwake(false);
    }
    // Writing the stored values back fills both fields and replaces an out-of-range stored number
    // with its clamped one.
    ChangeMusicValue(MusicValue());
    setSoundValue(SoundValue());
    DontDestroyOnLoad(gameObject());
}

void BKMusic::OnDestroy() {
    // A destroyed second copy must leave the pointer to the surviving player alone.
    if (instance == this) instance = nullptr;
}

GameObject* BKMusic::PlayTemp(const AudioClipPtr& clip) {
    // Under the player, which outlives scene loads: a button that loads a scene still clicks.
    GameObject* go = GameObject::Create(kTempName, transform());
    if (!go) return nullptr;
    go->setTag(kTempTag);
    auto* src = go->AddComponent<AudioSource>();
    src->setPlayOnAwake(false);
    src->setClip(clip);
    // The volume is read once here, so a later change reaches only sounds started after it.
    src->setVolume(SoundValue());
    src->setBus(AudioBus::Master);  // plays at the effect volume already
    if (clip) src->Play();
    return go;
}

Coroutine BKMusic::RemoveLater(Ref<GameObject> obj, float seconds) {
    // Real time: interface sounds play on paused screens too, and must not pile up there.
    co_await WaitForSecondsRealtime(seconds);
    // ClaerVoice may have destroyed the object during the wait.
    if (obj) Destroy(obj.get());
}

void BKMusic::PlaySound(std::string_view res) {
    AudioClipPtr clip = AudioClips::Load(res);
    if (!clip) {
        Log::Warning("sound: no clip at '" + std::string(res) + "'");
        return;
    }
    GameObject* go = PlayTemp(clip);
    if (go) StartCoroutine(RemoveLater(go, 1.f));
}

void BKMusic::PlayMusic(std::string_view res) {
    if (!bkSource) return;
    AudioClipPtr clip = AudioClips::Load(res);
    if (!clip) {
        Log::Warning("music: no clip at '" + std::string(res) + "'");
        return;
    }
    bkSource->setClip(clip);
    bkSource->setVolume(MusicValue());
    bkSource->Play();
}

void BKMusic::StopMusic() {
    if (bkSource) bkSource->Stop();
}

void BKMusic::ChangeMusicValue(float v) {
    if (bkSource) bkSource->setVolume(Volume(v));
    setMusicValue(v);
}

void BKMusic::ChangeSoundValue(float v) { setSoundValue(v); }

void BKMusic::SetIsOpen(bool isOpen) {
    if (bkSource) bkSource->setMute(!isOpen);
}

Coroutine BKMusic::VoiceLoop(std::vector<AudioClipPtr> clips, size_t choices) {
    // choices must be at least 1 and no more than clips.size(): with 0, choices - 1 would wrap to
    // a huge index. The captured parameters live in the coroutine frame, so they stay valid across
    // the waits.
    auto pick = [&] {
        return clips[std::uniform_int_distribution<size_t>(0, choices - 1)(voicePick_)];
    };
    Ref<GameObject> current = PlayTemp(pick());
    while (true) {
        if (isStopVoice) {
            if (current) Destroy(current.get());
            co_return;
        }
        AudioClipPtr playing = current ? current->GetComponent<AudioSource>()->clip() : nullptr;
        // A missing line still takes a moment, so a broken list cannot spin every frame.
        co_await WaitForSecondsRealtime(std::max(playing ? playing->length() : 0.f, 0.5f));
        if (isStopVoice) {
            if (current) Destroy(current.get());
            co_return;
        }
        Ref<GameObject> previous = current;
        current = PlayTemp(pick());
        if (previous) StartCoroutine(RemoveLater(previous, 1.f));
    }
}

void BKMusic::PlayVoice() {
    std::vector<AudioClipPtr> clips;
    const size_t n = std::min<size_t>(talkVoiceRes.size(), 4);
    for (size_t i = 0; i < n; ++i) {
        AudioClipPtr c = AudioClips::Load("Sounds/" + talkVoiceRes[i]);
        if (!c) Log::Warning("voice: no clip at 'Sounds/" + talkVoiceRes[i] + "'");
        // A missing clip keeps its place in the list, so picking it gives a silent turn of half a
        // second.
        clips.push_back(std::move(c));
    }
    PlayVoice(std::move(clips));
}

void BKMusic::PlayVoice(std::vector<AudioClipPtr> audioClips) {
    if (audioClips.empty()) return;
    StopCoroutine(voice_);
    // Taken before the move, since the order in which the call's arguments are evaluated is not
    // fixed.
    const size_t choices = audioClips.size();
    voice_ = StartCoroutine(VoiceLoop(std::move(audioClips), choices));
}

void BKMusic::ClaerVoice() {
    StopCoroutine(voice_);
    voice_ = 0;
    isStopVoice = true;
    // The tag also matches one-shot sounds from PlaySound, so those are cut short too.
    for (GameObject* go : GameObject::FindGameObjectsWithTag(kTempTag)) Destroy(go);
}

}  // namespace contrail
