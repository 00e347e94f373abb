/*
 * Binds every path constant in SoundPaths to the recipe function that synthesises its clip. A new
 * sound needs its constant, its recipe and a line here.
 */
#include "services/GameSounds.h"

#include "services/SoundRecipes.h"
#include "engine/audio/AudioClip.h"

namespace contrail {

void RegisterGameSounds() {
    using engine::AudioClips;
    namespace s = sound;
    // Recipes are passed by name, without parentheses; calling one here would synthesise its clip
    // during registration.
    AudioClips::Register(SoundPaths::Button, s::ButtonClick);
    // Path and recipe names differ here: FDBtn plays the rising pop of PanelButton.
    AudioClips::Register(SoundPaths::FDBtn, s::PanelButton);
    AudioClips::Register(SoundPaths::Deny, s::Deny);
    AudioClips::Register(SoundPaths::Win, s::WinJingle);
    AudioClips::Register(SoundPaths::Lost, s::LostJingle);
    AudioClips::Register(SoundPaths::Splash, s::SplashSting);
    AudioClips::Register(SoundPaths::Checkpoint, s::Checkpoint);
    AudioClips::Register(SoundPaths::Star, s::StarPickup);
    AudioClips::Register(SoundPaths::MissileLaunch, s::MissileLaunch);
    AudioClips::Register(SoundPaths::Gun, s::GunLoop);
    AudioClips::Register(SoundPaths::BulletHit, s::BulletHit);
    AudioClips::Register(SoundPaths::Alarm, s::AlarmLoop);
    AudioClips::Register(SoundPaths::Explosion, s::Explosion);
    AudioClips::Register(SoundPaths::Thunder, s::Thunder);
    // These four recipes end in FinishLoop and have seamless ends, unlike one-shots such as
    // ButtonClick.
    AudioClips::Register(SoundPaths::PropellerEngine, s::PropellerEngineLoop);
    AudioClips::Register(SoundPaths::JetEngine, s::JetEngineLoop);
    AudioClips::Register(SoundPaths::Cockpit, s::CockpitLoop);
    AudioClips::Register(SoundPaths::Wind, s::WindLoop);
    AudioClips::Register(SoundPaths::Music, s::MusicLoop);
}

}  // namespace contrail
