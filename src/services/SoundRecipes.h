#pragma once
// The recipes behind the resource paths of GameSounds.h, one function per clip. Each builds
// its clip from scratch, deterministically; AudioClips caches the result.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace contrail::sound {

// Aircraft loops.
engine::AudioClipPtr PropellerEngineLoop();
engine::AudioClipPtr JetEngineLoop();
engine::AudioClipPtr CockpitLoop();
engine::AudioClipPtr WindLoop();

// Interface.
engine::AudioClipPtr ButtonClick();
engine::AudioClipPtr PanelButton();
engine::AudioClipPtr Deny();
engine::AudioClipPtr WinJingle();
engine::AudioClipPtr SplashSting();
engine::AudioClipPtr LostJingle();

// Flight effects.
engine::AudioClipPtr Checkpoint();
engine::AudioClipPtr StarPickup();
engine::AudioClipPtr MissileLaunch();
engine::AudioClipPtr GunLoop();
engine::AudioClipPtr BulletHit();
engine::AudioClipPtr AlarmLoop();
engine::AudioClipPtr Explosion();
engine::AudioClipPtr Thunder();

// Music.
/// The music's notes, where each plays, and its room: MusicLoop renders it block by block.
engine::synth::StereoLoop MusicScore();
engine::AudioClipPtr MusicLoop();

}  // namespace contrail::sound
