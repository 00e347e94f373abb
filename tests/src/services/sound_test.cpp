// Music and interface sounds: the music player's stored volumes and temporary sounds, the
// flight scene's effects board with its switches, and the menu's and animations' sounds.
#include <set>

#include "ServicesFixture.h"
#include "engine/audio/AudioSource.h"
#include "events/Events.h"
#include "progress/ProgressKeys.h"
#include "services/AnimationEventSound.h"
#include "services/MainMenuAudioManager.h"
#include "services/SoundManager.h"
#include "services/UISoundManager.h"

namespace contrail::testing {
namespace {

using namespace engine;

// Play-on-awake is turned off so that a source starts sounding when the code under test plays it,
// not because its object was activated.
AudioSource* Source(GameObject* go) {
    auto* s = go->AddComponent<AudioSource>();
    s->setPlayOnAwake(false);
    return s;
}

// --- Music player -------------------------------------------------------------------------

class MusicPlayer : public ServicesTest {
protected:
    // Nothing here assigns `bkSource`, so the source goes on the object before the player, which
    // has to find it by itself. Stored volumes must be in PlayerPrefs before this call, because
    // the player takes them up as it is created.
    BKMusic* MakePlayer() {
        GameObject* go = GameObject::Create("BKMusic");
        Source(go);
        return go->AddComponent<BKMusic>();
    }
    // Searches by tag afresh on every call. The pointers are good for the current frame only,
    // since a temporary sound removes itself; after a step, call this again rather than keep the
    // old list.
    static std::vector<GameObject*> TempSounds() { return GameObject::FindGameObjectsWithTag(BKMusic::kTempTag); }
};

TEST_F(MusicPlayer, AFreshInstallPlaysAtFullVolume) {
    AudioClips::Register("Sounds/Button", [] { return Clip(0.2f); });
    BKMusic* m = MakePlayer();
    EXPECT_FLOAT_EQ(m->MusicValue(), 1.f);
    EXPECT_FLOAT_EQ(m->SoundValue(), 1.f);
    EXPECT_FLOAT_EQ(m->bkSource->volume(), 1.f);
    // Creation writes both volumes back, flushed.
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::GameMusicValue));
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::GameSoundValue));
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());

    // The default has to reach the temporary source too, not just the getter: with nothing stored,
    // the sound plays at 1.
    m->PlaySound("Sounds/Button");
    auto temps = TempSounds();
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_FLOAT_EQ(temps[0]->GetComponent<AudioSource>()->volume(), 1.f);
}

TEST_F(MusicPlayer, ButtonSoundsFollowTheStoredVolumeNotTheSwitch) {
    AudioClips::Register("Sounds/Button", [] { return Clip(0.2f); });
    // Off on purpose: the player's own sounds go by the stored 0.3 alone, so the sound below must
    // still play.
    PlayerPrefs::SetInt(keys::SoundState, 0);
    PlayerPrefs::SetFloat(keys::GameSoundValue, 0.3f);
    BKMusic* m = MakePlayer();
    m->PlaySound("Sounds/Button");
    auto temps = TempSounds();
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(temps[0]->name(), BKMusic::kTempName);
    auto* src = temps[0]->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(src->volume(), 0.3f);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(MusicPlayer, ATemporarySoundGoesAfterASecondEvenWhilePaused) {
    AudioClips::Register("Sounds/Win", [] { return Clip(0.2f); });
    BKMusic* m = MakePlayer();
    // At time scale 0 game time stands still, so the removal has to be counted in real time.
    Time::setTimeScale(0.f);
    m->PlaySound("Sounds/Win");
    // The clip lasts 0.2 s but its object stays for a second: still there at 0.9 s, gone at 1.1 s.
    // The end of the clip is therefore not what removes it.
    Run(0.9f);
    EXPECT_EQ(TempSounds().size(), 1u);
    Run(0.2f);
    EXPECT_TRUE(TempSounds().empty());
    // The time scale is global, so it is put back for whatever runs next.
    Time::setTimeScale(1.f);
}

TEST_F(MusicPlayer, AnUnknownSoundIsLoggedAndPlaysNothing) {
    BKMusic* m = MakePlayer();
    // Capturing starts after the player is made and before the call, so the logged name can only
    // come from the failed lookup.
    CaptureLog();
    m->PlaySound("Sounds/NoSuchThing");
    EXPECT_TRUE(TempSounds().empty());
    EXPECT_TRUE(Logged("Sounds/NoSuchThing"));
}

TEST_F(MusicPlayer, VolumeChangesAreStoredFlushedAndClamped) {
    BKMusic* m = MakePlayer();
    struct Case {
        float given, stored;
    };
    // Values are clamped to 0..1 before they are stored: 2 becomes 1 and -1 becomes 0, while 0 is
    // a valid volume and stays 0.
    for (Case c : {Case{0.4f, 0.4f}, Case{0.f, 0.f}, Case{2.f, 1.f}, Case{-1.f, 0.f}}) {
        m->ChangeMusicValue(c.given);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameMusicValue), c.stored) << c.given;
        EXPECT_FLOAT_EQ(m->bkSource->volume(), c.stored) << c.given;
        // Checked after each setter separately, so that a flush by the sound setter cannot cover
        // for a missing one in the music setter.
        EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
        m->ChangeSoundValue(c.given);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameSoundValue), c.stored) << c.given;
        EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
    }
}

TEST_F(MusicPlayer, MusicPlaysAtTheStoredVolumeAndMutesWhenClosed) {
    AudioClips::Register("Sounds/Menu", [] { return Clip(3.f); });
    PlayerPrefs::SetFloat(keys::GameMusicValue, 0.6f);
    BKMusic* m = MakePlayer();
    m->PlayMusic("Sounds/Menu");
    EXPECT_TRUE(m->bkSource->isPlaying());
    EXPECT_FLOAT_EQ(m->bkSource->volume(), 0.6f);
    // Closing mutes the source rather than setting its volume to 0, so opening it again needs no
    // volume restored.
    m->SetIsOpen(false);
    EXPECT_TRUE(m->bkSource->mute());
    m->SetIsOpen(true);
    EXPECT_FALSE(m->bkSource->mute());
    m->StopMusic();
    EXPECT_FALSE(m->bkSource->isPlaying());
}

TEST_F(MusicPlayer, TheVoiceLoopUsesTheFirstFourLinesUntilCleared) {
    std::set<std::string> played;
    // Each clip carries its line's name, which is how the loop below tells the lines apart. The
    // lambda copies the pointer `n`, and the literal it points to outlives the loop.
    for (const char* n : {"v1", "v2", "v3", "v4", "v5"})
        AudioClips::Register(std::string("Sounds/") + n, [n] { return Clip(1.2f, n); });
    BKMusic* m = MakePlayer();
    m->talkVoiceRes = {"v1", "v2", "v3", "v4", "v5"};
    m->PlayVoice();
    // Looks at every frame, because a line's object is gone soon after the next one starts. The
    // same line is seen in many frames, hence a set.
    for (int i = 0; i < 400; ++i) {
        Step();
        for (GameObject* go : TempSounds()) played.insert(go->GetComponent<AudioSource>()->clip()->name());
    }
    EXPECT_GE(played.size(), 2u) << "the loop goes on to further lines";
    // Five lines are given but the loop draws on the first four, so v5 must not turn up however
    // long it runs.
    EXPECT_EQ(played.count("v5"), 0u);
    EXPECT_LE(TempSounds().size(), 2u) << "earlier lines are removed as later ones start";

    m->ClaerVoice();
    Step();
    EXPECT_TRUE(TempSounds().empty());
    // Longer than one 1.2 s line, so a loop still waiting for its turn would have started another
    // by now.
    Run(2.f);
    EXPECT_TRUE(TempSounds().empty()) << "a cleared loop plays no further line";
    EXPECT_TRUE(m->isStopVoice);
}

TEST_F(MusicPlayer, ASecondPlayerRemovesItself) {
    BKMusic* first = MakePlayer();
    MakePlayer();
    // The second player is gone after a frame; until then both may be found.
    Step();
    EXPECT_EQ(BKMusic::instance, first);
    EXPECT_EQ(FindObjectsOfType<BKMusic>(true).size(), 1u);
}

// --- Flight-scene effects board ----------------------------------------------------------------

class EffectsBoard : public ServicesTest {
protected:
    // The order matters: the switches are stored and the hub exists before the board is activated,
    // because that is when the board applies the switches and attaches to the hub's events.
    void SetUp() override {
        ServicesTest::SetUp();
        PlayerPrefs::SetInt(keys::SoundState, 1);
        PlayerPrefs::SetInt(keys::MusicState, 1);
        hub = GameObject::Create("Events")->AddComponent<Events>();

        GameObject* fx = GameObject::Create("SoundEffects");
        // The gun and the danger loop are children of the effects object, so switching that one
        // object off silences all three sources. The music and the board stand apart: the music
        // has its own switch, and the board must stay active to hear the effects being switched
        // back on.
        GameObject* gun = GameObject::Create("Gun", fx->transform());
        GameObject* loop = GameObject::Create("Danger", fx->transform());
        GameObject* music = GameObject::Create("GameMusic");
        GameObject* board = GameObject::Create("SoundManager");
        board->SetActive(false);  // fields first, as a template would have them
        sm = board->AddComponent<SoundManager>();
        sm->soundEffectsObject = fx;
        sm->gameMusicObject = music;
        sm->_SoundFx = Source(fx);
        sm->_shootFx = Source(gun);
        sm->_shootFx->setLoop(true);
        sm->LoppingSoundFX = Source(loop);
        sm->_gameMusic = Source(music);
        sm->clickSoundClip = Clip(1.f, "click");
        sm->bulletHit = Clip(0.2f, "hit");
        sm->dangerSound = Clip(1.f, "danger");
        sm->gameMusicClip = Clip(5.f, "music");
        board->SetActive(true);
    }
    Events* hub = nullptr;
    SoundManager* sm = nullptr;
};

// `oneShotCount` is the number sounding now, not a running total. The dropped clip leaves it at 1,
// the forced one makes it 2, and once both 1 s clips have ended a new announcement is accepted and
// counts as 1 again.
TEST_F(EffectsBoard, ASecondAnnouncementIsDroppedWhileOneIsPlayingButAOneShotIsNot) {
    auto first = Clip(1.f), second = Clip(1.f);
    sm->PlaySoundWithClip(first);
    EXPECT_EQ(sm->_SoundFx->oneShotCount(), 1);
    sm->PlaySoundWithClip(second);
    EXPECT_EQ(sm->_SoundFx->oneShotCount(), 1);
    sm->PlayOneShotWithClip(second);
    EXPECT_EQ(sm->_SoundFx->oneShotCount(), 2);
    Run(1.1f);
    EXPECT_FALSE(sm->_SoundFx->isPlaying());
    sm->PlaySoundWithClip(second);
    EXPECT_EQ(sm->_SoundFx->oneShotCount(), 1);
}

TEST_F(EffectsBoard, TheSoundSwitchSilencesEffectsAtOnceThroughTheHub) {
    // A volume other than the default, so that a switch which wrote 0 or 1 over it would show.
    PlayerPrefs::SetFloat(keys::GameSoundValue, 0.7f);
    sm->playClickSound();
    ASSERT_TRUE(sm->_SoundFx->isPlaying());

    PlayerPrefs::SetInt(keys::SoundState, 0);
    // Storing the switch does not reach the board by itself; the event makes it read the stored
    // value and apply it.
    hub->soundStateChange.Raise();
    EXPECT_FALSE(sm->soundEffectsObject->activeSelf());
    EXPECT_FALSE(sm->_SoundFx->isPlaying());
    sm->playClickSound();
    EXPECT_FALSE(sm->_SoundFx->isPlaying());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameSoundValue), 0.7f) << "the volume stays stored";
    EXPECT_TRUE(sm->gameMusicObject->activeSelf()) << "the music switch is its own";

    PlayerPrefs::SetInt(keys::SoundState, 1);
    hub->soundStateChange.Raise();
    EXPECT_TRUE(sm->soundEffectsObject->activeSelf());
    PlayerPrefs::SetInt(keys::MusicState, 0);
    hub->musicStateChange.Raise();
    EXPECT_FALSE(sm->gameMusicObject->activeSelf());
}

TEST_F(EffectsBoard, SwitchesApplyAtCreationAndTheBoardDetachesWhenDisabled) {
    EXPECT_EQ(SoundManager::_Instance, sm);
    // Exactly one: a handler attached twice would run twice for each change.
    EXPECT_EQ(hub->soundStateChange.Count(sm, &SoundManager::soundStateChange), 1);
    sm->setEnabled(false);
    EXPECT_EQ(hub->soundStateChange.Count(sm, &SoundManager::soundStateChange), 0);
    EXPECT_EQ(hub->musicStateChange.Count(sm, &SoundManager::musicStateChange), 0);
    PlayerPrefs::SetInt(keys::SoundState, 0);
    hub->soundStateChange.Raise();
    // The stored switch is off by now, yet the effects object stays active, because the disabled
    // board no longer hears the event.
    EXPECT_TRUE(sm->soundEffectsObject->activeSelf());

    // A board created with the switch off starts silent.
    GameObject* fx = GameObject::Create("OtherEffects");
    // Relies on the sound switch still being off from the lines above. Only the effects object is
    // set, so activation has to manage with the sources, clips and music object left null.
    GameObject* board = GameObject::Create("Board2");
    board->SetActive(false);
    auto* other = board->AddComponent<SoundManager>();
    other->soundEffectsObject = fx;
    board->SetActive(true);
    EXPECT_FALSE(fx->activeSelf());
    // The newest board takes over the instance, unlike the music player, where the first one keeps
    // it.
    EXPECT_EQ(SoundManager::_Instance, other);
}

TEST_F(EffectsBoard, PromptsSwapEffectsForMusicAndBack) {
    sm->OpenPromptSounds();
    // A prompt disables the source components and leaves their objects active, so it does not
    // disturb the active state that the switches and the gun and danger loops use.
    EXPECT_FALSE(sm->_SoundFx->enabled());
    EXPECT_FALSE(sm->_shootFx->enabled());
    EXPECT_FALSE(sm->LoppingSoundFX->enabled());
    EXPECT_TRUE(sm->_gameMusic->enabled());
    EXPECT_TRUE(sm->_gameMusic->isPlaying());
    sm->playClickSound();
    EXPECT_FALSE(sm->_SoundFx->isPlaying()) << "effects are silent behind a prompt";

    sm->ClosePromptSound();
    EXPECT_TRUE(sm->_SoundFx->enabled());
    EXPECT_TRUE(sm->_shootFx->enabled());
    EXPECT_TRUE(sm->LoppingSoundFX->enabled());
    EXPECT_FALSE(sm->_gameMusic->enabled());
    EXPECT_FALSE(sm->_gameMusic->isPlaying());
}

TEST_F(EffectsBoard, GunAndDangerLoopsSwitchTheirObjects) {
    sm->stopShootFx();
    EXPECT_FALSE(sm->_shootFx->gameObject()->activeSelf());
    sm->playShootFx();
    EXPECT_TRUE(sm->_shootFx->gameObject()->activeSelf());

    sm->PlayDangerSound();
    EXPECT_TRUE(sm->LoppingSoundFX->gameObject()->activeSelf());
    // SetUp gives this source no clip, so the danger call must assign it as well as activate the
    // object and start playing.
    EXPECT_EQ(sm->LoppingSoundFX->clip(), sm->dangerSound);
    EXPECT_TRUE(sm->LoppingSoundFX->isPlaying());
    sm->StopDangerSound();
    EXPECT_FALSE(sm->LoppingSoundFX->gameObject()->activeSelf());
}

TEST_F(EffectsBoard, ABulletHitStopsTheGunAfterASecondOfGameTime) {
    // Ten seconds, and looping, so the gun cannot fall silent by itself within the 1.1 s run; the
    // stop must come from the hit.
    sm->_shootFx->setClip(Clip(10.f, "gun"));
    sm->_shootFx->Play();
    sm->playBulletHitFx();
    Run(0.9f);
    EXPECT_TRUE(sm->_shootFx->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(sm->_shootFx->isPlaying());
}

// --- Menu and animation sounds ---------------------------------------------------------------

using MenuSounds = ServicesTest;

TEST_F(MenuSounds, ButtonSoundsPlayOnlyWithTheSoundSwitchOn) {
    GameObject* go = GameObject::Create("MainMenuAudio");
    // Inactive until the fields are filled in, so the manager does not wake with null sources.
    go->SetActive(false);
    auto* mm = go->AddComponent<MainMenuAudioManager>();
    mm->_audioSourceSFX = Source(go);
    mm->_audioSourceMusic = Source(GameObject::Create("Music"));
    mm->_aeroplaneAudioSource = Source(GameObject::Create("Plane"));
    mm->buttonClickSound = Clip(0.5f);
    mm->ErrorSound = Clip(0.5f);
    go->SetActive(true);

    PlayerPrefs::SetInt(keys::SoundState, 0);
    PlayerPrefs::SetInt(keys::MusicState, 1);
    mm->PlayButtonClickSound();
    EXPECT_EQ(mm->_audioSourceSFX->oneShotCount(), 0);
    // Click sounds check the switch when called, but the two long-running sources are enabled or
    // disabled by a frame update, so a step is needed before looking at them.
    Step();
    EXPECT_TRUE(mm->_audioSourceMusic->enabled());
    // The aeroplane goes with the sound switch, not the music one; the second half reverses both
    // switches to tell them apart.
    EXPECT_FALSE(mm->_aeroplaneAudioSource->enabled());

    PlayerPrefs::SetInt(keys::SoundState, 1);
    PlayerPrefs::SetInt(keys::MusicState, 0);
    mm->PlayErrorSound();
    EXPECT_EQ(mm->_audioSourceSFX->oneShotCount(), 1);
    Step();
    EXPECT_FALSE(mm->_audioSourceMusic->enabled());
    EXPECT_TRUE(mm->_aeroplaneAudioSource->enabled());
}

TEST_F(MenuSounds, AnimationEventsPlayThroughTheInterfaceSoundsWhenSwitchedOn) {
    GameObject* go = GameObject::Create("UISound");
    Source(go);
    auto* ui = go->AddComponent<UISoundManager>();
    // The event component is on another object and is given no link to `ui`; it has to find the
    // interface sounds itself.
    auto* ev = GameObject::Create("Star")->AddComponent<AnimationEventSound>();
    ev->_audioClip = Clip(0.5f);

    PlayerPrefs::SetInt(keys::SoundState, 0);
    ev->SoundPlay();
    EXPECT_EQ(ui->_SoundFx->oneShotCount(), 0);
    // The same component plays now without being made again, so the switch is read at each event.
    PlayerPrefs::SetInt(keys::SoundState, 1);
    ev->SoundPlay();
    EXPECT_EQ(ui->_SoundFx->oneShotCount(), 1);
}

}  // namespace
}  // namespace contrail::testing
