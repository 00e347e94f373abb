#pragma once
// The ears of the scene, usually on the camera. The master volume and the global pause are
// process-wide, like the editor's static AudioListener.volume and AudioListener.pause.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener() = default;
    ~AudioListener() override;

    /// Master volume, 0 to 1 (clamped); 1 at start.
    static float volume();
    static void setVolume(float v);
    /// Holds every source that does not ignore the listener's pause: nothing advances or
    /// sounds until released. The game pauses audio itself where it wants to (time scale 0
    /// does not).
    static bool pause();
    static void setPause(bool paused);

    /// The listener the scene hears through: the most recently enabled one that is still
    /// active; null when there is none (then sounds are heard from the world origin).
    static AudioListener* current();

    /// Derived like AudioSource::velocity().
    Vector3 velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    Vector3 velocity_{};
    Vector3 lastPosition_{};
    bool hasLastPosition_ = false;
};

}  // namespace engine
