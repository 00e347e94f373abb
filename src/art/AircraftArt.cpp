/*
 * Builds a propeller aircraft and a jet fighter as object trees, with meshes put together from
 * lofts, slabs and cylinders. Both builders paint the style first, derive a scale from its length,
 * then gather the fixed geometry in one `body` builder while the control surfaces and wheels
 * become objects of their own. A moving part's vertices are stored relative to its pivot and its
 * object is placed at that pivot, so it rests in the right spot and can be turned by its local
 * rotation. `body` is turned into a mesh near the end, so fixed geometry has to be added before
 * that call.
 */
#include "art/AircraftArt.h"

#include "art/SkinLivery.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"

namespace contrail::art {

using namespace engine;

namespace {

/// A wing-like slab from an inboard edge to an outboard edge. Each edge gives its leading and
/// trailing z and its height; `t` is the thickness.
void Panel(MeshBuilder& b, float x0, float x1, float le0, float te0, float le1, float te1,
           float y0, float y1, float t0, float t1) {
    // Four corners at the leading edge, then the matching four at the trailing edge. The trailing
    // edge rises only 0.3 of the thickness above the height line instead of 0.5, so the slab thins
    // to 80% towards the back: 0.2 in front becomes 0.16 behind.
    Vector3 c[8] = {
        {x0, y0 - t0 * 0.5f, le0}, {x0, y0 + t0 * 0.5f, le0}, {x1, y1 + t1 * 0.5f, le1},
        {x1, y1 - t1 * 0.5f, le1}, {x0, y0 - t0 * 0.5f, te0}, {x0, y0 + t0 * 0.3f, te0},
        {x1, y1 + t1 * 0.3f, te1}, {x1, y1 - t1 * 0.5f, te1},
    };
    b.AddHexahedron(c);
}

/// A vertical slab (fins, rudders): from a root edge at height y0 to a tip edge at y1.
void Fin(MeshBuilder& b, float y0, float y1, float le0, float te0, float le1, float te1, float t0,
         float t1) {
    // The same corner scheme turned upright and centred on x = 0. The trailing edge has 60% of the
    // leading edge's thickness, so 0.14 in front becomes 0.084 behind.
    Vector3 c[8] = {
        {-t0 * 0.5f, y0, le0}, {-t1 * 0.5f, y1, le1}, {t1 * 0.5f, y1, le1}, {t0 * 0.5f, y0, le0},
        {-t0 * 0.3f, y0, te0}, {-t1 * 0.3f, y1, te1}, {t1 * 0.3f, y1, te1}, {t0 * 0.3f, y0, te0},
    };
    b.AddHexahedron(c);
}

// Builds a wheel round the builder's current origin. The quarter turn about z lays the upright
// cylinder along x, the axle, and the saved transform is put back so later shapes are not turned
// too. The hub is 15% wider than the tyre, so it shows on both sides.
void Wheel(MeshBuilder& b, float radius, float width, const Color& tyre, const Color& hub) {
    Matrix4x4 saved = b.transform;
    b.transform = saved * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90));
    b.color = tyre;
    b.AddCylinder({}, radius, radius, width, 10);
    b.color = hub;
    b.AddCylinder({}, radius * 0.45f, radius * 0.45f, width * 1.15f, 6);
    b.transform = saved;
}

// Turns the builder into an object under `parent`, placed at `pivot`. The vertices must already be
// relative to that pivot, either through `AtPivot` or by being modelled round the origin. The null
// material selects the shared vertex-colour one, so the colours set on the builder are what shows.
GameObject* Part(const std::string& name, const MeshBuilder& b, Transform* parent,
                 const Vector3& pivot) {
    GameObject* go = MeshObject(name, b.Build(name), nullptr, parent);
    go->transform()->setLocalPosition(pivot);
    return go;
}

/// Geometry for a part whose pivot is at `pivot`: everything added is shifted so that the
/// pivot becomes the part's origin.
MeshBuilder AtPivot(const Vector3& pivot) {
    // The shift cancels against the position that `Part` sets. With a pivot at z = -3.3, a vertex
    // given as -3.75 is stored as -0.45 and still appears at -3.75 while the part is unrotated.
    MeshBuilder b;
    b.transform = Matrix4x4::Translate(-pivot);
    return b;
}

// Adds an empty object that only marks a position. It returns nothing, so a caller that wants to
// hang children on it has to find it by name.
void Marker(const std::string& name, Transform* parent, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
}

}  // namespace

GameObject* BuildPropAircraft(const AircraftStyle& style, Transform* parent) {
    // Use `st` from here on, not `style`: it carries the colours after the livery is applied.
    const AircraftStyle st = Painted(style);
    GameObject* root = GameObject::Create("Aircraft", parent);
    Transform* rt = root->transform();
    // The measurements below are written for an 8 m aircraft and multiplied by `s`, so a length of
    // 12 gives 1.5. Wingspan and chord are taken in metres as given and do not grow with the
    // length.
    const float s = st.length / 8.f;        // fuselage scale
    const float hs = st.wingspan * 0.5f;    // half span
    const float ch = st.chord;
    const float cy = 1.55f * s;             // fuselage centre line height

    MeshBuilder body;
    // Fuselage: cowling in the accent colour, then the cabin tapering to the tail.
    body.color = st.accent;
    // The last ring is the same as the cabin's first ring below, so the two colours meet without a
    // gap. Change both together.
    body.AddLoft({{{0, cy - 0.05f * s, 4.0f * s}, 0.42f * s, 0.42f * s},
                  {{0, cy, 3.3f * s}, 0.6f * s, 0.62f * s}},
                 8, true, false);
    body.color = st.body;
    body.AddLoft({{{0, cy, 3.3f * s}, 0.6f * s, 0.62f * s},
                  {{0, cy + 0.05f * s, 2.0f * s}, 0.64f * s, 0.76f * s},
                  {{0, cy + 0.05f * s, 0.4f * s}, 0.62f * s, 0.74f * s},
                  {{0, cy + 0.1f * s, -1.6f * s}, 0.42f * s, 0.5f * s},
                  {{0, cy + 0.25f * s, -3.7f * s}, 0.12f * s, 0.16f * s}},
                 8, false, true);
    // A cheat line along each flank in the stripe colour.
    body.color = st.stripe;
    for (float side : {-1.f, 1.f}) {
        Panel(body, side * 0.59f * s, side * 0.66f * s, 3.25f * s, -1.4f * s, 3.25f * s, -1.4f * s,
              cy - 0.05f * s, cy - 0.05f * s, 0.14f * s, 0.14f * s);
    }
    // Canopy bubble over the cabin.
    body.color = st.canopy;
    {
        // The squashing transform applies only to the canopy: it turns a unit sphere into an
        // ellipsoid with half sizes 0.52, 0.42 and 1.05 times `s`. Without the restore, the wings
        // and tail added later would be squashed as well.
        Matrix4x4 saved = body.transform;
        body.transform = saved * Matrix4x4::TRS({0, cy + 0.55f * s, 1.35f * s}, Quaternion::identity(),
                                                Vector3{0.52f, 0.42f, 1.05f} * s);
        body.AddIcosphere({}, 1.f, 1);
        body.transform = saved;
    }

    // Wings: fixed panels, the outer ones leave room for the ailerons behind them.
    const float wy = st.highWing ? cy + 0.7f * s : cy - 0.55f * s;
    const float le = 1.35f * s;
    const float tipChord = ch * 0.8f;
    // Rise per metre of span, a slope and so not scaled by `s`. With a half span of 5 the tip sits
    // 0.075 m above the root on a high wing and 0.3 m on a low one.
    const float dihedral = st.highWing ? 0.015f : 0.06f;
    // These helpers give the wing's edges and height at a distance from the centre line. With a
    // leading edge at 1.35 and a chord of 1.6, the trailing edge runs from -0.25 at the root to
    // 0.07 at the tip, while `leAt` moves back from 1.35 to 1.254. The fixed wing and the ailerons
    // both use them, which keeps their edges in line.
    auto teAt = [&](float x) { return le - Mathf::Lerp(ch, tipChord, std::fabs(x) / hs) ; };
    auto leAt = [&](float x) { return le - (ch - Mathf::Lerp(ch, tipChord, std::fabs(x) / hs)) * 0.3f; };
    auto yAt = [&](float x) { return wy + std::fabs(x) * dihedral; };
    // Fractions of the half span, so a half span of 5 puts the aileron between 2.75 and 4.75.
    const float xa0 = 0.55f * hs, xa1 = 0.95f * hs;  // aileron span
    const float aileronFrac = 0.28f;
    for (float side : {-1.f, 1.f}) {
        // Only x is mirrored; the edge and height helpers get the positive distance for both
        // wings.
        auto X = [&](float x) { return side * x; };
        body.color = st.wing;
        Panel(body, X(0.f), X(xa0), leAt(0), teAt(0), leAt(xa0), teAt(xa0), yAt(0), yAt(xa0),
              0.2f * s, 0.16f * s);
        // The hinge lies 28% of the local depth ahead of the trailing edge. In the default size at
        // x = 2.75 the wing runs from 1.297 to -0.074, which puts the hinge at about 0.31.
        auto hinge = [&](float x) { return teAt(x) + (leAt(x) - teAt(x)) * aileronFrac; };
        Panel(body, X(xa0), X(xa1), leAt(xa0), hinge(xa0), leAt(xa1), hinge(xa1), yAt(xa0), yAt(xa1),
              0.16f * s, 0.13f * s);
        body.color = st.accent;
        // Outboard of the aileron the wing has its full depth again, which closes the cut-out at
        // its outer end.
        Panel(body, X(xa1), X(hs), leAt(xa1), teAt(xa1), leAt(hs), teAt(hs), yAt(xa1), yAt(hs),
              0.13f * s, 0.1f * s);
        if (st.highWing) {
            // Struts from the lower fuselage to the wing's middle.
            body.color = st.body;
            Panel(body, X(0.5f * s), X(0.5f * hs), 0.55f * s, 0.4f * s, leAt(0.5f * hs) - 0.3f * s,
                  leAt(0.5f * hs) - 0.45f * s, cy - 0.45f * s, yAt(0.5f * hs) - 0.08f * s, 0.06f * s,
                  0.06f * s);
        }

        // The aileron, hinged along its leading edge.
        Vector3 pivot{X((xa0 + xa1) * 0.5f), yAt((xa0 + xa1) * 0.5f), hinge((xa0 + xa1) * 0.5f)};
        // The pivot is the middle of the hinge line, so turning about local x swings the trailing
        // edge up or down while the front edge stays near the wing.
        MeshBuilder ail = AtPivot(pivot);
        ail.color = st.stripe;
        // Each end is drawn in by 0.03 m to leave a slit beside the fixed wing. The z and height
        // values still come from the full aileron span.
        Panel(ail, X(xa0 + 0.03f), X(xa1 - 0.03f), hinge(xa0), teAt(xa0), hinge(xa1), teAt(xa1),
              yAt(xa0), yAt(xa1), 0.12f * s, 0.1f * s);
        Part(side < 0 ? "AileronLeft" : "AileronRight", ail, rt, pivot);
    }

    // Tail: stabiliser with its elevator, fin with its rudder.
    const float ty = cy + 0.25f * s;
    // `stabHinge` is both the back of the fixed stabiliser and the front of the elevator, so the
    // two meet there.
    const float stabLe = -2.75f * s, stabHinge = -3.3f * s, stabTe = -3.75f * s;
    // Reach of each half, growing with both length and wingspan: 1.8 m at the default 8 m by 10 m,
    // and 2.16 m if the span becomes 12.
    const float stabSpan = 1.8f * s * (st.wingspan / 10.f);
    body.color = st.wing;
    for (float side : {-1.f, 1.f})
        Panel(body, 0, side * stabSpan, stabLe, stabHinge, stabLe - 0.25f * s, stabHinge, ty, ty,
              0.12f * s, 0.09f * s);
    {
        Vector3 pivot{0, ty, stabHinge};
        // Both halves go into one mesh with one pivot on the centre line, so they deflect
        // together.
        MeshBuilder el = AtPivot(pivot);
        el.color = st.stripe;
        for (float side : {-1.f, 1.f})
            Panel(el, side * 0.02f, side * stabSpan, stabHinge, stabTe, stabHinge, stabTe + 0.12f * s,
                  ty, ty, 0.09f * s, 0.07f * s);
        Part("Elevator", el, rt, pivot);
    }
    // The hinge line leans back from -3.35 at the foot to -3.55 at the top, in units of `s`.
    const float finTop = ty + 1.45f * s, finHinge0 = -3.35f * s, finHinge1 = -3.55f * s;
    body.color = st.body;
    // The fin is cut at 70% of its height to change colour. Both pieces use the same values at the
    // cut: leading edge -2.9, and trailing edge -3.49, which is 70% of the way along the leaning
    // hinge line. Move them together or a step appears.
    Fin(body, ty - 0.05f * s, finTop * 0.7f + ty * 0.3f, -2.3f * s, finHinge0, -2.9f * s,
        finHinge0 + (finHinge1 - finHinge0) * 0.7f, 0.14f * s, 0.11f * s);
    body.color = st.accent;
    Fin(body, finTop * 0.7f + ty * 0.3f, finTop, -2.9f * s, finHinge0 + (finHinge1 - finHinge0) * 0.7f,
        -3.15f * s, finHinge1, 0.11f * s, 0.08f * s);
    {
        Vector3 pivot{0, ty, finHinge0};
        // The pivot is the foot of the hinge. The rudder stops 0.05 `s` short of the fin at both
        // ends.
        MeshBuilder rud = AtPivot(pivot);
        rud.color = st.stripe;
        Fin(rud, ty + 0.05f * s, finTop - 0.05f * s, finHinge0, -3.85f * s, finHinge1, -3.9f * s,
            0.1f * s, 0.07f * s);
        Part("Rudder", rud, rt, pivot);
    }

    // Propeller: spinner and two blades, spinning about z.
    {
        Vector3 pivot{0, cy - 0.05f * s, 4.02f * s};
        // No `AtPivot` here: the spinner and blades are modelled round the hub at the origin, and
        // `Part` moves them to the nose.
        MeshBuilder prop;
        prop.color = st.accent;
        prop.AddLoft({{{0, 0, 0}, 0.26f * s, 0.26f * s}, {{0, 0, 0.28f * s}, 0.17f * s, 0.17f * s},
                      {{0, 0, 0.45f * s}, 0.01f * s, 0.01f * s}},
                     8, true, true);
        for (float dir : {-1.f, 1.f}) {
            // Set again for each blade, because the tip below leaves the builder on yellow.
            prop.color = st.propeller;
            Vector3 c[8] = {
                {-0.09f * s, dir * 0.15f * s, 0.14f * s}, {0.09f * s, dir * 0.15f * s, 0.18f * s},
                {0.06f * s, dir * 0.85f * s, 0.17f * s}, {-0.06f * s, dir * 0.85f * s, 0.13f * s},
                {-0.09f * s, dir * 0.15f * s, 0.1f * s}, {0.09f * s, dir * 0.15f * s, 0.12f * s},
                {0.06f * s, dir * 0.85f * s, 0.12f * s}, {-0.06f * s, dir * 0.85f * s, 0.1f * s},
            };
            prop.AddHexahedron(c);
            prop.color = Palette::Yellow();
            // The tip's inner corners repeat the blade's outer ones at 0.85, so the colours join
            // cleanly. The tip ends at 1.0 `s` from a hub 1.5 `s` high, which leaves 0.5 `s` of
            // ground clearance.
            Vector3 t[8] = {
                {-0.06f * s, dir * 0.85f * s, 0.13f * s}, {0.06f * s, dir * 0.85f * s, 0.17f * s},
                {0.05f * s, dir * 1.0f * s, 0.16f * s}, {-0.05f * s, dir * 1.0f * s, 0.13f * s},
                {-0.06f * s, dir * 0.85f * s, 0.1f * s}, {0.06f * s, dir * 0.85f * s, 0.12f * s},
                {0.05f * s, dir * 1.0f * s, 0.12f * s}, {-0.05f * s, dir * 1.0f * s, 0.1f * s},
            };
            prop.AddHexahedron(t);
        }
        Part("Propeller", prop, rt, pivot);
    }

    // Landing gear: legs on the body, wheels as parts turning about their axles.
    if (st.gear) {
        // Each axle sits one wheel radius above y = 0, so the tyres just touch the ground plane.
        // With `gear` off, neither legs nor wheel objects are created.
        const float r = 0.32f * s, bottom = cy - 0.7f * s;
        struct Leg {
            const char* name;
            Vector3 axle;
        } legs[] = {{"WheelFront", {0, r, 3.0f * s}},
                    {"WheelLeft", {-1.15f * s, r, 0.3f * s}},
                    {"WheelRight", {1.15f * s, r, 0.3f * s}}};
        for (const Leg& leg : legs) {
            body.color = Palette::DarkGrey();
            float top = leg.axle.x == 0 ? bottom + 0.1f * s : bottom + 0.15f * s;
            // The main legs splay outwards: the top is at 35% of the axle's x, so an axle at 1.15
            // has its leg starting at about 0.40. The front leg has x = 0 and stays upright.
            float xTop = leg.axle.x * 0.35f;
            Vector3 c[8] = {
                {xTop - 0.05f * s, top, leg.axle.z - 0.06f * s}, {xTop - 0.05f * s, top, leg.axle.z + 0.06f * s},
                {xTop + 0.05f * s, top, leg.axle.z + 0.06f * s}, {xTop + 0.05f * s, top, leg.axle.z - 0.06f * s},
                {leg.axle.x - 0.04f * s, leg.axle.y, leg.axle.z - 0.05f * s},
                {leg.axle.x - 0.04f * s, leg.axle.y, leg.axle.z + 0.05f * s},
                {leg.axle.x + 0.04f * s, leg.axle.y, leg.axle.z + 0.05f * s},
                {leg.axle.x + 0.04f * s, leg.axle.y, leg.axle.z - 0.05f * s},
            };
            body.AddHexahedron(c);
            // Modelled round its own origin, so the axle position can be passed straight to
            // `Part`.
            MeshBuilder w;
            Wheel(w, r, 0.2f * s, Palette::Tyre(), Palette::Grey());
            Part(leg.name, w, rt, leg.axle);
        }
    }

    // Built last, once the wings, struts, tail and legs have all been added to it.
    Part("Body", body, rt, {});
    Marker("CockpitCamera", rt, {0, cy + 0.45f * s, 1.5f * s});
    // Where a wing walker stands (on the wing above the cabin, or on the low wing's root), and
    // the loading bay at the tail: the view out of the open ramp, then where a package leaves.
    Marker("WingWalker", rt, st.highWing ? Vector3{0, wy + 0.12f * s, le - ch * 0.45f}
                                         : Vector3{1.1f * s, wy + 0.12f * s, le - ch * 0.45f});
    Marker("ExtraTransform", rt, {0, cy - 0.3f * s, -3.0f * s});
    // Children of the bay use offsets from it. `BayView` ends up at z = 1.5 `s` in the aircraft's
    // space, turned half round to face the tail.
    if (Transform* bay = rt->Find("ExtraTransform")) {
        GameObject* view = GameObject::Create("BayView", bay);
        view->transform()->setLocalPosition({0, 0.9f * s, 4.5f * s});
        view->transform()->setLocalRotation(Quaternion::Euler(28.f, 180.f, 0.f));
        // The view starts switched off, so it has to be activated before it can be used.
        view->SetActive(false);
        // Relative to the bay, so 5 `s` behind the aircraft's origin and clear of the rudder,
        // which ends at -3.9 `s`.
        Marker("PackageDrop", bay, {0, -1.2f * s, -2.0f * s});
    }
    return root;
}

// A length of 12 gives the jet builder a scale of exactly 1. Fields not set here keep their
// defaults, including wheels on and no skin.
AircraftStyle JetStyle() {
    AircraftStyle st;
    st.body = Color::FromHex(0x9AA6B2);
    st.wing = Color::FromHex(0x8794A1);
    st.accent = Color::FromHex(0x2B3440);
    st.stripe = Color::FromHex(0x6C7A89);
    st.canopy = Color::FromHex(0xE0A63A);
    st.length = 12.f;
    st.wingspan = 8.f;
    st.chord = 5.f;
    st.highWing = false;
    return st;
}

GameObject* BuildJetFighter(const AircraftStyle& style, Transform* parent) {
    const AircraftStyle st = Painted(style);
    GameObject* root = GameObject::Create("Aircraft", parent);
    Transform* rt = root->transform();
    // Measurements below are for a 12 m jet. Only the wings' sideways extent also follows the
    // wingspan.
    const float s = st.length / 12.f;
    const float hs = st.wingspan * 0.5f;
    const float cy = 1.7f * s;

    MeshBuilder body;
    body.color = st.accent;
    // The hull is three lofts, one for each colour change, and neighbours share identical rings at
    // 4.7 and -4.8 so no gap opens.
    body.AddLoft({{{0, cy - 0.1f * s, 6.0f * s}, 0.02f * s, 0.02f * s},
                  {{0, cy, 4.7f * s}, 0.38f * s, 0.36f * s}},
                 8, true, false);
    body.color = st.body;
    body.AddLoft({{{0, cy, 4.7f * s}, 0.38f * s, 0.36f * s},
                  {{0, cy + 0.05f * s, 3.0f * s}, 0.62f * s, 0.6f * s},
                  {{0, cy, 0.8f * s}, 0.95f * s, 0.7f * s},
                  {{0, cy, -2.4f * s}, 0.95f * s, 0.66f * s},
                  {{0, cy, -4.8f * s}, 0.62f * s, 0.55f * s}},
                 8, false, false);
    body.color = st.accent;
    body.AddLoft({{{0, cy, -4.8f * s}, 0.62f * s, 0.55f * s}, {{0, cy, -5.7f * s}, 0.5f * s, 0.46f * s}},
                 8, false, true);
    // Canopy, tinted gold.
    body.color = st.canopy;
    {
        Matrix4x4 saved = body.transform;
        body.transform = saved * Matrix4x4::TRS({0, cy + 0.5f * s, 2.6f * s}, Quaternion::identity(),
                                                Vector3{0.42f, 0.38f, 1.4f} * s);
        body.AddIcosphere({}, 1.f, 1);
        body.transform = saved;
    }
    // Intakes either side of the cockpit.
    body.color = st.accent;
    for (float side : {-1.f, 1.f})
        Panel(body, side * 0.75f * s, side * 1.05f * s, 1.6f * s, -0.8f * s, 1.4f * s, -0.8f * s,
              cy - 0.2f * s, cy - 0.2f * s, 0.55f * s, 0.5f * s);

    // Delta wings with elevons along the trailing edge.
    const float wy = cy - 0.2f * s;
    const float rootLe = 1.2f * s, rootTe = -3.6f * s, tipLe = -2.5f * s, tipTe = -3.6f * s;
    const float hingeZ = -3.05f * s;
    // Straight sweep from root to tip. With `s` = 1 and a half span of 4, the leading edge is at
    // 0.46 for x = 0.8 and at -0.095 for x = 1.4.
    auto leAt = [&](float x) { return Mathf::Lerp(rootLe, tipLe, std::fabs(x) / hs); };
    for (float side : {-1.f, 1.f}) {
        body.color = st.wing;
        const float xe0 = 0.35f * hs, xe1 = 0.9f * hs;
        // The inner panel starts at 0.8 `s`, inside the hull's 0.95 `s` half width, so the joint
        // is hidden. Its trailing edge runs forward to the hinge line where the elevon begins.
        Panel(body, side * 0.8f * s, side * xe0, leAt(0.8f * s), rootTe, leAt(xe0), hingeZ, wy, wy,
              0.2f * s, 0.14f * s);
        Panel(body, side * xe0, side * hs, leAt(xe0), hingeZ, tipLe, tipTe + 0.3f * s, wy, wy - 0.05f * s,
              0.14f * s, 0.06f * s);
        body.color = st.stripe;
        Vector3 pivot{side * (xe0 + xe1) * 0.5f, wy, hingeZ};
        MeshBuilder el = AtPivot(pivot);
        el.color = st.stripe;
        Panel(el, side * (xe0 + 0.05f), side * xe1, hingeZ, rootTe, hingeZ, tipTe + 0.2f * s, wy,
              wy - 0.03f * s, 0.1f * s, 0.07f * s);
        // The elevons take the same names as the propeller aircraft's ailerons, so a lookup by
        // name works on either airframe.
        Part(side < 0 ? "AileronLeft" : "AileronRight", el, rt, pivot);
    }

    // All-moving tailplanes as one elevator.
    {
        // The pivot lies between the leading and trailing edges, not at the front, so the whole
        // surface tilts about its middle.
        Vector3 pivot{0, cy - 0.1f * s, -4.6f * s};
        MeshBuilder el = AtPivot(pivot);
        el.color = st.wing;
        for (float side : {-1.f, 1.f})
            Panel(el, side * 0.55f * s, side * 2.3f * s, -3.9f * s, -5.5f * s, -5.0f * s, -5.6f * s,
                  cy - 0.1f * s, cy - 0.15f * s, 0.12f * s, 0.05f * s);
        Part("Elevator", el, rt, pivot);
    }
    // Fin and rudder.
    const float finRoot = cy + 0.45f * s, finTop = cy + 2.5f * s;
    body.color = st.body;
    // The root height is below the top of the hull, which sinks the fin's foot into it.
    Fin(body, finRoot, finTop, -2.4f * s, -4.7f * s, -4.5f * s, -5.1f * s, 0.16f * s, 0.08f * s);
    body.color = st.accent;
    // The cap starts 0.05 `s` below the fin's top, so the two overlap.
    Fin(body, finTop - 0.05f * s, finTop + 0.1f * s, -4.45f * s, -5.1f * s, -4.6f * s, -5.15f * s,
        0.08f * s, 0.06f * s);
    {
        Vector3 pivot{0, finRoot, -4.7f * s};
        MeshBuilder rud = AtPivot(pivot);
        rud.color = st.stripe;
        Fin(rud, finRoot + 0.05f * s, finTop - 0.1f * s, -4.7f * s, -5.35f * s, -5.08f * s, -5.5f * s,
            0.1f * s, 0.06f * s);
        Part("Rudder", rud, rt, pivot);
    }

    if (st.gear) {
        const float r = 0.34f * s, bottom = cy - 0.6f * s;
        struct Leg {
            const char* name;
            Vector3 axle;
        } legs[] = {{"WheelFront", {0, r, 3.4f * s}},
                    {"WheelLeft", {-1.3f * s, r, -1.4f * s}},
                    {"WheelRight", {1.3f * s, r, -1.4f * s}}};
        for (const Leg& leg : legs) {
            body.color = Palette::Grey();
            // A small block across the top of the leg, centred on the height where the leg starts.
            Panel(body, leg.axle.x * 0.6f - 0.05f * s, leg.axle.x * 0.6f + 0.05f * s, leg.axle.z + 0.07f * s,
                  leg.axle.z - 0.07f * s, leg.axle.z + 0.07f * s, leg.axle.z - 0.07f * s, bottom,
                  bottom, 0.1f * s, 0.1f * s);
            // The leg starts at 60% of the axle's x, so an axle at 1.3 has its top at 0.78.
            Vector3 c[8] = {
                {leg.axle.x * 0.6f - 0.05f * s, bottom, leg.axle.z - 0.06f * s},
                {leg.axle.x * 0.6f - 0.05f * s, bottom, leg.axle.z + 0.06f * s},
                {leg.axle.x * 0.6f + 0.05f * s, bottom, leg.axle.z + 0.06f * s},
                {leg.axle.x * 0.6f + 0.05f * s, bottom, leg.axle.z - 0.06f * s},
                {leg.axle.x - 0.04f * s, leg.axle.y, leg.axle.z - 0.05f * s},
                {leg.axle.x - 0.04f * s, leg.axle.y, leg.axle.z + 0.05f * s},
                {leg.axle.x + 0.04f * s, leg.axle.y, leg.axle.z + 0.05f * s},
                {leg.axle.x + 0.04f * s, leg.axle.y, leg.axle.z - 0.05f * s},
            };
            body.AddHexahedron(c);
            MeshBuilder w;
            Wheel(w, r, 0.22f * s, Palette::Tyre(), Palette::Grey());
            Part(leg.name, w, rt, leg.axle);
        }
    }

    Part("Body", body, rt, {});
    // Just behind the end of the tail loft at -5.7 `s`.
    Marker("Exhaust", rt, {0, cy, -5.8f * s});
    Marker("CockpitCamera", rt, {0, cy + 0.45f * s, 2.8f * s});
    return root;
}

}  // namespace contrail::art
