#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

/// A soft dark patch on the ground under its object, turned with its heading: the cheap
/// shadow that tells a player how high the aircraft is over the runway. It fades out with
/// height and is gone above `maxHeight`.
class BlobShadow : public Behaviour {
public:
    /// Width (across the heading) and length of the patch, metres.
    Vector2 size{10.f, 8.f};
    /// Colour and strength of the patch; swap it for night (a fainter one).
    std::shared_ptr<Material> material = Material::Create(Color(0.f, 0.f, 0.f, 0.45f), "BlobShadow");
    float maxHeight = 60.f;
    /// Finds the ground under a point: true with its height. Unset, the ground is at
    /// `groundLevel`. Games hand in a ray cast or a terrain lookup.
    std::function<bool(const Vector3& from, float& groundY)> probe;
    float groundLevel = 0.f;

    /// Where the patch lies now and how strong it is; false when it is not drawn (too high, or
    /// shadows are off in the quality settings).
    bool Placement(Vector3& centre, float& strength) const;

    static const std::vector<BlobShadow*>& all();
    void OnEnable() override;
    void OnDisable() override;
    ~BlobShadow() override;
};

}  // namespace engine
