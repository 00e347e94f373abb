/*
 * Builds in code the effects, sounds, cameras and lights that surround a flying aircraft.
 * AddAircraftSystems hangs fixed children and components on an aircraft and registers the wreck
 * template. What depends on the look is left to AircraftSystemsWiring, whose Awake searches the
 * finished hierarchy for named parts and adds engine sound, control surfaces and lights to suit.
 * BuildCameraRig and BuildWaterEffects create separate objects for the scene and return the
 * component or object the caller needs. Many parts start inactive or disabled and wait for other
 * components to switch them on.
 */
#include "flight/AircraftSystems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LightSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenEffects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneAudioManager.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/AeroplaneJetEngine.h"
#include "flight/AeroplaneJetSounds.h"
#include "flight/AeroplanePropeller.h"
#include "flight/AeroplaneSurfaceAnimator.h"
#include "flight/CameraFollow.h"
#include "flight/CameraShaker.h"
#include "flight/CameraViewPortForBullet.h"
#include "flight/PhysicsLayers.h"
#include "flight/CameraViewPortForMissile.h"
#include "flight/CloudScript.h"
#include "flight/FadeEffect.h"
#include "flight/Flaps_Script.h"
#include "flight/GroundAeroplane.h"
#include "flight/HelthDameImageEffect.h"
#include "flight/InteriorSteering.h"
#include "flight/SwipeRotation.h"
#include "flight/WaterAeroplane.h"
#include "flight/WaterSplash.h"

namespace contrail {

using namespace engine;

namespace {

// Sound paths of the game's synthesised clips.
constexpr const char* kJetEngine = "Sounds/JetEngine";
constexpr const char* kPropellerEngine = "Sounds/PropellerEngine";
constexpr const char* kCockpit = "Sounds/Cockpit";
constexpr const char* kWind = "Sounds/Wind";
constexpr const char* kExplosion = "Sounds/Explosion";

GameObject* Child(const char* name, Transform* parent, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    return go;
}

// The new object sits at its parent's origin, so callers that need an offset set it afterwards.
// Mesh and material are shared pointers, which lets several parts use one material, as the yoke
// and the wreck do.
GameObject* MeshChild(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->setSharedMaterial(std::move(material));
    return go;
}

std::shared_ptr<Material> Glow(Color c) {
    auto m = Material::Create(c, "Glow");
    // Unlit with its own emission, a lamp keeps its colour whatever the scene's lighting does.
    m->unlit = true;
    m->emission = c;
    return m;
}

/// Smoke, fire, spray: one configured particle system on its own object.
struct Puff {
    // Negative gravity makes particles rise. A looping effect levels off at about rate times
    // lifetime particles, so maxParticles has to stay above that product or emission is cut short.
    float lifetime = 2.f, speed = 2.f, size = 1.f, endScale = 1.f, rate = 20.f, gravity = 0.f;
    Color colour = Color::white();
    ParticleSystemShape shape = ParticleSystemShape::Sphere;
    float radius = 0.5f, angle = 25.f;
    // World space leaves particles behind as the emitter moves, which suits smoke; effects that
    // must stay attached to a moving part set world to false.
    bool additive = false, loop = true, world = true;
    int maxParticles = 300;
};

// Returns the system so that callers can set what Puff has no field for, such as the duration of
// the wreck's blast, or keep a reference to it.
ParticleSystem* AddPuff(GameObject& go, const Puff& p) {
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->startLifetime = p.lifetime;
    ps->startSpeed = p.speed;
    ps->startSize = p.size;
    ps->endSizeScale = p.endScale;
    ps->rateOverTime = p.rate;
    ps->gravityModifier = p.gravity;
    ps->startColor = p.colour;
    ps->shape = p.shape;
    ps->shapeRadius = p.radius;
    ps->shapeAngle = p.angle;
    ps->additive = p.additive;
    ps->loop = p.loop;
    ps->maxParticles = p.maxParticles;
    ps->simulationSpace =
        p.world ? ParticleSystemSimulationSpace::World : ParticleSystemSimulationSpace::Local;
    return ps;
}

Puff DamageSmoke() {
    Puff p;
    p.lifetime = 3.f;
    // About 75 particles are alive at once (25 a second for 3 seconds), and they grow from size 2
    // to 6 while drifting upwards.
    p.speed = 1.5f;
    p.size = 2.f;
    p.endScale = 3.f;
    p.rate = 25.f;
    p.gravity = -0.05f;
    p.colour = {0.22f, 0.22f, 0.22f, 0.7f};
    return p;
}

/// Blur discs from slow (denser) to fast (a faint haze). Picture 0 is never shown: at that
/// state the solid blades are. A light, thin haze: the cockpit view looks through the disc, so
/// a dark one would blot out the middle of the screen.
const std::vector<std::shared_ptr<Texture2D>>& BlurTextures() {
    // Built on first use and then shared by the propellers of all aircraft, so nothing may repaint
    // these pictures for one aircraft alone.
    static const std::vector<std::shared_ptr<Texture2D>> textures = [] {
        std::vector<std::shared_ptr<Texture2D>> out;
        // Four pictures give BlurState the states 0 to 3. The list has to keep its slow-to-fast
        // order because the state is used directly as the index.
        for (int k = 0; k < 4; ++k) {
            auto t = Texture2D::Create(4, 4, "PropellerBlur" + std::to_string(k));
            // The haze of two layers of 0.3 - 0.06 k, as the disc once had (a thin drum seen
            // through both its faces), in the one face it has now.
            const float layer = 0.3f - 0.06f * static_cast<float>(k);
            // Two layers of opacity a let (1 - a) squared of the background through. Picture 1 has
            // a = 0.24, so its alpha is 1 - 0.76 * 0.76 = 0.42; picture 3 has a = 0.12 and ends at
            // about 0.23.
            t->Fill(Color(0.82f, 0.84f, 0.88f, 1.f - (1.f - layer) * (1.f - layer)));
            t->MarkChanged();
            out.push_back(std::move(t));
        }
        return out;
    }();
    return textures;
}

/// Wires what depends on the aircraft's look, once the template is complete.
class AircraftSystemsWiring : public Behaviour {
public:
    AircraftSystemsSetup setup;
    // AddAircraftSystems fills these references after it has added the component, so Awake must
    // not run before that function is done. Empty references are tolerated, but the parts they
    // stand for then stay unwired.
    Ref<AudioSource> engineSource;
    Ref<AudioSource> cockpitSource;
    Ref<GameObject> interiorCamera;

    // The look's node names decide what is built. An "Exhaust" node makes the aircraft a jet, even
    // if it also has a "Propeller"; without one it gets the propeller sound, and a blur disc only
    // if a "Propeller" node exists.
    void Awake() override {
        Transform* root = transform();
        Transform* exhaust = root->FindDeep("Exhaust");
        Transform* propeller = root->FindDeep("Propeller");
        // The seat can be nested anywhere in the look, so its world position is copied rather than
        // a local one. Without a seat the camera keeps the offset AddAircraftSystems gave it.
        if (Transform* seat = root->FindDeep("CockpitCamera"))
            if (GameObject* cam = interiorCamera.get())
                cam->transform()->setPosition(seat->position());
        // A template may name the look's seat marker as the cockpit camera; the view needs a
        // real camera there, and ours sits on that seat.
        if (auto* model = GetComponent<AeroplaneCustomeController>()) {
            // A named object is kept if it or a child holds a Camera, inactive ones included.
            // Otherwise the field is redirected to the camera built here.
            GameObject* named = model->InteriorCamera.get();
            if (interiorCamera && (!named || !named->GetComponentInChildren<Camera>(true)))
                model->InteriorCamera = interiorCamera.get();
        }

        // A clip that is already set wins; the default depends on the engine type, which is why
        // AddAircraftSystems leaves the clip open.
        if (AudioSource* s = engineSource.get())
            if (!s->clip()) s->setClip(AudioClips::Load(exhaust ? kJetEngine : kPropellerEngine));
        AeroplaneEngineSound* sound = nullptr;
        if (exhaust) {
            sound = gameObject()->AddComponent<AeroplaneJetSounds>();
            auto* jet = gameObject()->AddComponent<AeroplaneJetEngine>();
            Puff flame;
            flame.shape = ParticleSystemShape::Cone;
            flame.angle = 6.f;
            flame.radius = 0.25f;
            flame.lifetime = 0.25f;
            flame.speed = -6.f;  // out of the back of the nozzle
            flame.size = 0.7f;
            flame.endScale = 0.2f;
            flame.rate = 60.f;
            flame.additive = true;
            // Local space keeps the flame on the nozzle at speed. With a speed of 6 and a lifetime
            // of 0.25 it reaches about 1.5 units.
            flame.world = false;
            flame.colour = {1.f, 0.6f, 0.25f, 0.8f};
            GameObject* fx = Child("ExhaustFlame", exhaust);
            jet->exhaust1 = AddPuff(*fx, flame);
        } else {
            auto* prop = gameObject()->AddComponent<AeroplanePropeller>();
            sound = prop;
            if (propeller) {
                AeroplanePropeller::Propellor p;
                p.m_PropellorModel = propeller->gameObject();
                p.m_PropellorBlur = BlurDisc(*propeller);
                p.m_PropellorBlurTextures = BlurTextures();
                prop->_propellors.push_back(std::move(p));
                // Awake of the propeller component may already have run on an empty list, so the
                // setup is repeated now that the entry exists. Without it the renderers would stay
                // unset and the blades would never give way to the disc.
                prop->SetupPropellors();
            }
        }
        // Both engine types share these fields through the base class. They are assigned after the
        // component is added, which works because its handlers and Update check the sources for
        // null.
        sound->_audioSource = engineSource.get();
        sound->_audioSource2 = cockpitSource.get();

        WireSurfaces(*root);
        // Comes after the blur disc has been made, so the renderer list gathered in WireLights
        // contains the disc and has to filter it out by name.
        WireLights(*root);
    }

private:
    // Makes a hidden disc as wide as the blades and parents it to the propeller, so it shares the
    // propeller's scale and spin. The propeller's own mesh sets the radius, with a floor of 0.3;
    // if that node has no mesh the radius is 1.
    GameObject* BlurDisc(Transform& propeller) {
        float radius = 1.f;
        if (auto* f = propeller.gameObject()->GetComponent<MeshFilter>())
            if (f->sharedMesh) {
                const Vector3 e = f->sharedMesh->bounds().extents;
                radius = std::max({e.x, e.y, 0.3f});
            }
        auto mat = Material::Create(Color::white(), "PropellerBlur");
        mat->transparent = true;
        mat->unlit = true;
        mat->doubleSided = true;
        // One flat face, seen from either side: blended, every layer costs a software
        // renderer its pixels again.
        MeshBuilder face;
        constexpr int kSides = 24;
        // A fan of 24 triangles around the centre, 15 degrees each. The winding does not matter
        // for visibility because the material is double-sided.
        for (int k = 0; k < kSides; ++k) {
            const float a0 = 6.2831853f * static_cast<float>(k) / kSides, a1 = 6.2831853f * static_cast<float>(k + 1) / kSides;
            face.AddTriangle({0.f, 0.f, 0.f}, {radius * std::cos(a1), 0.f, radius * std::sin(a1)},
                             {radius * std::cos(a0), 0.f, radius * std::sin(a0)});
        }
        GameObject* disc = MeshChild("PropellerBlur", &propeller, face.Build("PropellerBlur"), mat);
        disc->transform()->setLocalPosition({0.f, 0.f, -0.05f});
        // The fan was built in the x-z plane; a quarter turn about x stands it upright in x-y,
        // square to the z axis the propeller spins about.
        disc->transform()->setLocalEulerAngles({90.f, 0.f, 0.f});
        // Hidden until AeroplanePropeller::Update has worked out the first blur state.
        if (auto* r = disc->GetComponent<MeshRenderer>()) r->setEnabled(false);
        return disc;
    }

    // Looks up the movable parts by name and skips those the look lacks, so an aircraft with no
    // such parts gets no animator at all. Amounts are degrees at full input: half roll turns the
    // left aileron by 10 and the right one by -10.
    void WireSurfaces(Transform& root) {
        using Type = AeroplaneSurfaceAnimator::SurfaceType;
        struct Named {
            const char* name;
            Type type;
            float amount;
        };
        // The two ailerons move against each other.
        const Named parts[] = {{"AileronLeft", Type::Aileron, 20.f},
                               {"AileronRight", Type::Aileron, -20.f},
                               {"Elevator", Type::Elevator, 20.f},
                               {"Rudder", Type::Rudder, 25.f}};
        std::vector<AeroplaneSurfaceAnimator::ControlSurface> surfaces;
        for (const Named& n : parts)
            if (Transform* t = root.FindDeep(n.name)) {
                AeroplaneSurfaceAnimator::ControlSurface s;
                s.transform = t;
                s.type = n.type;
                s.amount = n.amount;
                surfaces.push_back(s);
            }
        if (surfaces.empty()) return;
        // The list is handed over before the animator's Start, which records the resting rotations
        // from it. Parts added later would lack that record.
        gameObject()->AddComponent<AeroplaneSurfaceAnimator>()->m_Surfaces = std::move(surfaces);
    }

    void WireLights(Transform& root) {
        // Lights go round the look's extent: tips of the wings, the fin and the belly.
        std::vector<MeshRenderer*> look =
            root.gameObject()->GetComponentsInChildren<MeshRenderer>(true);
        Bounds box;
        bool any = false;
        for (MeshRenderer* r : look) {
            auto* f = r->gameObject()->GetComponent<MeshFilter>();
            if (!f || !f->sharedMesh) continue;
            const Bounds& b = f->sharedMesh->bounds();
            // Centres are brought into the root's space, so the box does not depend on where the
            // aircraft stands or which way it points.
            const Vector3 c = root.InverseTransformPoint(r->transform()->TransformPoint(b.center));
            // The first mesh starts the box at its own centre; growing a default box instead would
            // always pull in the root's origin.
            if (!any) box = Bounds(c, {0, 0, 0});
            box.Encapsulate(c + b.extents);
            box.Encapsulate(c - b.extents);
            any = true;
        }
        if (!any) return;
        auto* lights = gameObject()->AddComponent<AeroPlaneLights>();
        // The holder sits at the root's origin without an offset, so points of the box can serve
        // directly as local positions for the bulbs.
        GameObject* holder = Child("NavLights", &root);
        // Returns the bulb because the top, bottom and back lights are stored in their own fields.
        // The wing tips are not stored and follow the holder alone.
        auto bulb = [&](const char* name, Vector3 at, Color c, float halo = 0.9f) {
            GameObject* b = MeshChild(name, holder->transform(), Shapes::Sphere(0.12f, 1), Glow(c));
            b->transform()->setLocalPosition(at);
            // A halo that keeps the light readable from the chase camera and far away.
            auto* glow = b->AddComponent<LightSprites>();
            glow->positions = {Vector3{}};
            glow->color = c;
            glow->size = halo;
            glow->minPixels = 6.f;
            return b;
        };
        const Vector3 lo = box.min(), hi = box.max();
        bulb("WingTipLeft", {lo.x, box.center.y, box.center.z}, Color(1.f, 0.15f, 0.1f));
        bulb("WingTipRight", {hi.x, box.center.y, box.center.z}, Color(0.1f, 1.f, 0.3f));
        lights->topLight = bulb("TopLight", {0.f, hi.y, box.center.z}, Color(1.f, 0.2f, 0.1f));
        lights->bottomLight =
            bulb("BottomLight", {0.f, lo.y, box.center.z}, Color(1.f, 0.2f, 0.1f));
        // The tail light sits right in front of the chase camera: a small halo is enough.
        lights->backLight = bulb("BackLight", {0.f, box.center.y, lo.z}, Color::white(), 0.35f);
        // The lamps start dark; the holder is handed over as LightObjects so that the whole group
        // can be switched at once.
        holder->SetActive(false);
        lights->LightObjects = holder;
        // At night the whole airframe dims to moonlight; the lights themselves keep glowing.
        lights->AirplaneNightMaterial =
            Material::Create(Color(0.42f, 0.46f, 0.6f), "AircraftNight");
        // The list was taken before the bulbs were made, so they are not in it and keep their
        // glow. The blur disc is left out by name because an opaque night material would hide the
        // view through it; renaming it in BlurDisc means changing this test as well.
        for (MeshRenderer* r : look)
            if (r->gameObject()->name() != "PropellerBlur")
                lights->AirplaneMeshRandere.emplace_back(r);
    }
};

}  // namespace

void RegisterAircraftEffects() {
    // AddAircraftSystems calls this for each aircraft, so a template that is already registered is
    // left as it is.
    if (Prefabs::Exists("Aircraft/BurntPlane")) return;
    // AeroplaneExplossion spawns a wreck by the name in m_BurntPlane and falls back to an empty
    // object if that name is not registered. This template is used when the setup's wreckPrefab
    // names it.
    Prefabs::Register("Aircraft/BurntPlane", [](GameObject& root) {
        root.setName("BurntPlane");
        auto hull = Material::Create(Color(0.12f, 0.11f, 0.1f), "Charred");
        MeshChild("Hull", root.transform(), Shapes::Box({1.3f, 0.9f, 6.5f}, Color::white()), hull);
        GameObject* wing =
            MeshChild("WingStub", root.transform(), Shapes::Box({7.f, 0.2f, 1.4f}), hull);
        wing->transform()->setLocalEulerAngles({0.f, 0.f, 12.f});

        Puff blast;
        blast.lifetime = 0.8f;
        blast.speed = 14.f;
        blast.size = 3.5f;
        blast.endScale = 2.f;
        // The rate is left at 0 here and set through the returned system together with the
        // duration: 240 a second for half a second makes a single burst of about 120 particles,
        // well under the limit of 300.
        blast.rate = 0.f;
        blast.loop = false;
        blast.additive = true;
        blast.colour = {1.f, 0.7f, 0.3f, 1.f};
        blast.radius = 1.5f;
        ParticleSystem* burst = AddPuff(*Child("Blast", root.transform()), blast);
        burst->duration = 0.5f;
        burst->rateOverTime = 240.f;

        Puff fire;
        fire.lifetime = 1.2f;
        fire.speed = 3.f;
        fire.size = 2.5f;
        // Flames shrink from 2.5 to 1 as they rise, while the smoke below grows, so the column
        // widens with height.
        fire.endScale = 0.4f;
        fire.rate = 40.f;
        fire.gravity = -0.3f;
        fire.additive = true;
        fire.colour = {1.f, 0.5f, 0.12f, 0.9f};
        fire.radius = 1.2f;
        AddPuff(*Child("Fire", root.transform()), fire);

        Puff smoke;
        smoke.lifetime = 7.f;
        smoke.speed = 2.5f;
        // A column that rises off the wreck rather than a blanket over the camera above it.
        smoke.size = 2.5f;
        smoke.endScale = 3.5f;
        // With a lifetime of 7 seconds this low rate still keeps about 98 particles in the air.
        smoke.rate = 14.f;
        smoke.gravity = -0.15f;
        smoke.colour = {0.12f, 0.12f, 0.12f, 0.6f};
        smoke.radius = 1.f;
        AddPuff(*Child("Smoke", root.transform(), {0.f, 1.f, 0.f}), smoke);

        auto* boom = root.AddComponent<AudioSource>();
        boom->setClip(AudioClips::Load(kExplosion));
        boom->setSpatialBlend(1.f);
        boom->setMinDistance(30.f);
        boom->setMaxDistance(3000.f);
        // The wreck sounds by itself as soon as it appears. When the sound setting is off,
        // AeroplaneExplossion::Explosion disables the wreck's sources right after spawning it.
        boom->setPlayOnAwake(true);
    });
}

// Gives the aircraft everything that does not depend on its look and leaves the references for
// AircraftSystemsWiring to finish. A missing flight controller is tolerated here; the cockpit
// camera is then just not assigned to it.
void AddAircraftSystems(GameObject& aircraft, const AircraftSystemsSetup& setup) {
    RegisterAircraftEffects();
    Transform* root = aircraft.transform();
    auto* model = aircraft.GetComponent<AeroplaneCustomeController>();

    auto* wiring = aircraft.AddComponent<AircraftSystemsWiring>();
    wiring->setup = setup;

    auto* crash = aircraft.AddComponent<AeroplaneExplossion>();
    crash->m_BurntPlane = setup.wreckPrefab;
    GameObject* smoke = Child("DamageSmoke", root, {0.f, 0.3f, -1.5f});
    AddPuff(*smoke, DamageSmoke());
    // Must start inactive: AeroplaneExplossion reads the smoke's active state as the sign of heavy
    // damage, and active smoke would raise the alarm on an undamaged aircraft in the air. Damage
    // switches it on at minHealth.
    smoke->SetActive(false);
    crash->damagePartical = smoke;

    // The spray follows this point, low behind the tail.
    Child("WaterEffectPoint", root, {0.f, -1.f, -8.f});

    // The cockpit view, with the yoke in front of the pilot.
    GameObject* cockpit = Child("InteriorCamera", root, {0.f, 0.9f, 0.8f});
    // The outside camera in BuildCameraRig has the same tag, so this one stays inactive until the
    // inside view is wanted.
    cockpit->setTag("MainCamera");
    auto* cam = cockpit->AddComponent<Camera>();
    cam->fieldOfView = 70.f;
    // The yoke begins little more than half a unit from the lens, so the near plane has to be very
    // close or it would be cut away.
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 20000.f;
    auto yokeMat = Material::Create(Color(0.16f, 0.16f, 0.18f), "Yoke");
    GameObject* yoke = Child("Yoke", cockpit->transform(), {0.f, -0.38f, 0.55f});
    MeshChild("Column", yoke->transform(), Shapes::Box({0.05f, 0.05f, 0.25f}), yokeMat)
        ->transform()
        ->setLocalPosition({0.f, 0.f, 0.1f});
    MeshChild("Wheel", yoke->transform(), Shapes::Box({0.34f, 0.05f, 0.05f}), yokeMat);
    yoke->AddComponent<InteriorSteering>();
    cockpit->SetActive(false);
    wiring->interiorCamera = cockpit;
    // A camera object named by the template is respected for now; Awake checks later whether it
    // really holds a camera.
    if (model && !model->InteriorCamera) model->InteriorCamera = cockpit;

    // The engine and the cabin drone each keep their own object, so that the sound switch and
    // the briefing can silence them without touching the aircraft.
    GameObject* engineObj = Child("EngineSound", root);
    // Because the source has its own object, AeroplaneEngineSound::soundStateChange can switch
    // that whole object instead of falling back to the enabled flag.
    auto* engine = engineObj->AddComponent<AudioSource>();
    engine->setLoop(true);
    engine->setSpatialBlend(1.f);
    engine->setMinDistance(20.f);
    engine->setMaxDistance(1500.f);
    wiring->engineSource = engine;
    GameObject* cabinObj = Child("CockpitSound", root);
    auto* cabin = cabinObj->AddComponent<AudioSource>();
    cabin->setClip(AudioClips::Load(kCockpit));
    cabin->setLoop(true);
    // The drone stays silent until intriorSoundOn enables the source and starts it, so it must
    // neither play by itself nor start out enabled.
    cabin->setPlayOnAwake(false);
    cabin->setVolume(0.7f);
    cabin->setEnabled(false);
    wiring->cockpitSource = cabin;

    if (setup.windSound) {
        // On the engine's object, so the sound switch silences the wind with the engine.
        auto* mix = engineObj->AddComponent<AeroplaneAudioManager>();
        mix->isEnginePlay = false;
        mix->m_WindSound = AudioClips::Load(kWind);
    }

    aircraft.AddComponent<Flaps_Script>();

    if (setup.seaplane) {
        // The water sensor takes over the ground sensor's object and with it its place on the
        // airframe. The ground component is disabled, not removed. An aircraft without a ground
        // sensor gets neither the water sensor nor the hull spray.
        if (auto* ground = aircraft.GetComponentInChildren<GroundAeroplane>(true)) {
            ground->setEnabled(false);
            GameObject* sensor = ground->gameObject();
            auto* water = sensor->AddComponent<WaterAeroplane>();
            Puff wake;
            wake.lifetime = 0.8f;
            wake.speed = 3.f;
            wake.size = 0.8f;
            wake.endScale = 2.f;
            wake.rate = 50.f;
            wake.gravity = 0.4f;
            wake.colour = {0.92f, 0.96f, 1.f, 0.8f};
            GameObject* splash = Child("HullSpray", root, {0.f, -1.f, -1.f});
            AddPuff(*splash, wake);
            // Inactive at first and handed to the water sensor as its splash object.
            splash->SetActive(false);
            water->waterSplash = splash;
        }
    }
}

// Builds the follow rig with the camera as a child, so the rig can travel while the camera moves
// within it. The optional pieces hang on flags in the setup, and the returned CameraFollow holds
// references to the parts it controls.
CameraFollow* BuildCameraRig(const CameraRigSetup& s) {
    GameObject* rigObj = GameObject::Create("CameraRig");
    rigObj->transform()->setPosition(s.position);
    if (s.listener) rigObj->AddComponent<AudioListener>();

    GameObject* camObj = Child("Main Camera", rigObj->transform());
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = s.farClip;
    cam->fieldOfView = 60.f;
    auto* shaker = camObj->AddComponent<CameraShaker>();
    auto* blur = camObj->AddComponent<MotionBlur>();
    blur->setEnabled(false);
    camObj->AddComponent<WaterDropEffect>();

    // The weapons' view volumes: long boxes ahead of the lens, on only for armed aircraft.
    GameObject* views = Child("WeaponViews", camObj->transform());
    layers::IgnoreUnmetPairs();
    // The last argument matters for its type alone: decltype picks the component to add, and the
    // passed object itself is not kept.
    auto volume = [&](const char* name, Vector3 size, auto tag) {
        // Half the depth plus 5 puts the near face 5 units ahead of the lens. The missile box of
        // 1200 is centred at 605 and spans 5 to 1205; the bullet box of 700 spans 5 to 705.
        GameObject* v = Child(name, views->transform(), {0.f, 0.f, size.z * 0.5f + 5.f});
        v->setLayer(layers::WeaponViews);
        auto* body = v->AddComponent<Rigidbody>();
        // A kinematic body with a trigger box moves with the camera and reports overlaps without
        // pushing anything or falling.
        body->setIsKinematic(true);
        body->setUseGravity(false);
        auto* box = v->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        v->AddComponent<decltype(tag)>();
    };
    volume("MissileView", {120.f, 140.f, 1200.f}, CameraViewPortForMissile{});
    volume("BulletView", {80.f, 110.f, 700.f}, CameraViewPortForBullet{});
    views->SetActive(false);

    // Clouds stream past above 100 m.
    GameObject* cloudObj = Child("Clouds", rigObj->transform(), {0.f, 0.f, 120.f});
    Puff cloud;
    cloud.lifetime = 8.f;
    cloud.speed = 1.f;
    cloud.size = 45.f;
    cloud.endScale = 1.5f;
    cloud.rate = 14.f;
    cloud.radius = 220.f;
    // Zero alpha makes the clouds start fully transparent, so activating the object does not show
    // them until their colour is changed.
    cloud.colour = {1.f, 1.f, 1.f, 0.f};
    // About 112 clouds are alive at a steady rate (14 a second for 8 seconds), which leaves some
    // room below this limit.
    cloud.maxParticles = 160;
    AddPuff(*cloudObj, cloud);
    auto* clouds = cloudObj->AddComponent<CloudScript>();
    cloudObj->SetActive(false);

    // Streaks of double speed.
    GameObject* streaks = Child("SpeedEffect", camObj->transform(), {0.f, 0.f, 40.f});
    Puff streak;
    streak.shape = ParticleSystemShape::Cone;
    streak.angle = 30.f;
    streak.radius = 8.f;
    streak.lifetime = 0.6f;
    // The negative speed sends streaks back towards the lens. In 0.6 seconds they cover 42 units,
    // just enough to pass the camera from 40 ahead, and local space keeps them with it.
    streak.speed = -70.f;
    streak.size = 0.25f;
    streak.rate = 90.f;
    streak.world = false;
    streak.additive = true;
    streak.colour = {1.f, 1.f, 1.f, 0.5f};
    AddPuff(*streaks, streak);
    streaks->SetActive(false);

    // Added once its parts exist. References to inactive objects and disabled components are fine
    // here, since the rig needs them in order to switch them on.
    auto* rig = rigObj->AddComponent<CameraFollow>();
    rig->CameraTransform = camObj->transform();
    rig->_cameraShake = shaker;
    rig->_motionBlur = blur;
    rig->_cloudEffect = clouds;
    rig->_speedCameraEffect = streaks;
    rig->weaponViews = views;
    auto* swipe = rigObj->AddComponent<SwipeRotation>();
    swipe->setEnabled(false);
    rig->_swipeRotation = swipe;

    // Without the overlay _fadeEffect stays empty and no hit effect is created;
    // AeroplaneExplossion::Hit checks for that instance before using it.
    if (s.screenEffects) {
        GameObject* overlay = GameObject::Create("ScreenEffects");
        auto* canvas = overlay->AddComponent<Canvas>();
        canvas->sortingOrder = 50;
        RectTransform::Of(overlay);

        RectTransform* fade = RectTransform::Create("IntroFade", overlay->transform());
        fade->Stretch();
        auto* fadeImage = fade->gameObject()->AddComponent<Image>();
        fadeImage->color = {0.f, 0.f, 0.f, 0.f};
        // The image covers the whole screen, so it must not catch touches meant for the controls
        // below.
        fadeImage->raycastTarget = false;
        auto* fader = fade->gameObject()->AddComponent<FadeEffect>();
        fader->fadeImage = fadeImage;
        fade->gameObject()->SetActive(false);
        rig->_fadeEffect = fader;

        RectTransform* mark = RectTransform::Create("HitMark", overlay->transform());
        mark->sizeDelta = {260.f, 260.f};
        auto* markImage = mark->gameObject()->AddComponent<Image>();
        markImage->color = {0.85f, 0.1f, 0.05f, 0.45f};
        markImage->raycastTarget = false;
        mark->gameObject()->SetActive(false);
        // Sits on the overlay and not on the mark, because the mark starts inactive and a
        // component on it would not run.
        auto* hits = overlay->AddComponent<HelthDameImageEffect>();
        hits->hitMark = mark->gameObject();
        hits->cameraShaker = shaker;
    }
    return rig;
}

// Returns the spray's object, which also carries the WaterSplash component. The crash plume is a
// root object of its own, reached through waterCrashParticle, so moving the returned object does
// not carry the plume along.
GameObject* BuildWaterEffects() {
    GameObject* root = GameObject::Create("WaterSplash");
    Puff spray;
    spray.shape = ParticleSystemShape::Cone;
    spray.angle = 35.f;
    spray.radius = 1.5f;
    spray.lifetime = 1.2f;
    spray.speed = 7.f;
    spray.size = 1.f;
    spray.endScale = 2.2f;
    spray.rate = 80.f;
    spray.colour = {0.92f, 0.96f, 1.f, 0.75f};
    ParticleSystem* sprayFx = AddPuff(*root, spray);

    GameObject* crashObj = GameObject::Create("WaterCrashSplash");
    crashObj->transform()->setLocalEulerAngles({-90.f, 0.f, 0.f});  // the plume goes up
    Puff plume;
    plume.shape = ParticleSystemShape::Cone;
    plume.angle = 22.f;
    plume.radius = 3.f;
    plume.lifetime = 2.5f;
    plume.speed = 20.f;
    plume.size = 4.f;
    plume.endScale = 2.5f;
    plume.rate = 160.f;
    plume.gravity = 0.7f;
    plume.colour = {0.95f, 0.97f, 1.f, 0.85f};
    // Raised above the default of 300 because 160 a second for 2.5 seconds keeps about 400
    // particles alive.
    plume.maxParticles = 600;
    ParticleSystem* crashFx = AddPuff(*crashObj, plume);

    auto* splash = root->AddComponent<WaterSplash>();
    splash->spray = sprayFx;
    splash->waterCrashParticle = crashFx;
    return root;
}

}  // namespace contrail
