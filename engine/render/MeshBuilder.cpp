/*
 * Builds flat-shaded meshes from solids, lofts, outlines and height fields. The shape methods work
 * out points and pass them, mostly by way of AddTriangleFacingAway, to the long AddTriangle, which
 * applies the transform and appends three new vertices to the parallel position, colour and uv
 * lists. Build copies those lists into a Mesh and derives its indices, normals and bounds. The
 * builder's color and transform are read as each triangle is added, so they have to be set before
 * the shape, not before Build. Shapes wraps this for common solids and shares rings and stars
 * while they are in use.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <map>

namespace engine {

namespace {
// Determinant of the upper-left 3x3 part. It is negative when the transform mirrors, for example
// with a scale of (-1, 1, 1), and translation has no effect on it.
float Det3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}
}  // namespace

// Indices outside the grid take the nearest edge sample. Rows run along x, so with samplesX = 5
// the sample (2, 3) sits at 3 * 5 + 2 = 17. Stored heights do not include origin.y, which Sample
// and AddHeightField add.
float HeightField::At(int i, int j) const {
    if (samplesX <= 0 || samplesZ <= 0) return origin.y;
    i = Mathf::Clamp(i, 0, samplesX - 1);
    j = Mathf::Clamp(j, 0, samplesZ - 1);
    return heights[static_cast<size_t>(j) * samplesX + i];
}

// Bilinear blend of the four samples around the point, with positions outside the grid clamped to
// its edge. With origin.x = 0 and cellSize = 10, x = 25 gives fx = 2.5, so i = 2, tx = 0.5 and the
// result lies halfway between columns 2 and 3.
float HeightField::Sample(float x, float z) const {
    if (samplesX <= 0 || samplesZ <= 0 || cellSize <= 0) return origin.y;
    float fx = (x - origin.x) / cellSize, fz = (z - origin.z) / cellSize;
    fx = Mathf::Clamp(fx, 0.f, static_cast<float>(samplesX - 1));
    fz = Mathf::Clamp(fz, 0.f, static_cast<float>(samplesZ - 1));
    // The cell index stops one short of the last sample, so the far edge is read as the end of the
    // last cell: with 5 samples, fx = 4 gives i = 3 and tx = 1. A grid one sample wide uses cell
    // 0, and At clamps its missing neighbour.
    int i = std::min(static_cast<int>(fx), samplesX - 2 < 0 ? 0 : samplesX - 2);
    int j = std::min(static_cast<int>(fz), samplesZ - 2 < 0 ? 0 : samplesZ - 2);
    float tx = fx - i, tz = fz - j;
    float h00 = At(i, j), h10 = At(i + 1, j), h01 = At(i, j + 1), h11 = At(i + 1, j + 1);
    return origin.y + Mathf::LerpUnclamped(Mathf::LerpUnclamped(h00, h10, tx),
                                           Mathf::LerpUnclamped(h01, h11, tx), tz);
}

// Central differences one cell to each side give the surface normal, and the result is 1 minus its
// y. Flat ground gives 0, a 45 degree slope about 0.29, and a near-vertical wall approaches 1.
// AddHeightField hands its colour callbacks the same measure.
float HeightField::Slope(float x, float z) const {
    float e = cellSize;
    float dx = (Sample(x + e, z) - Sample(x - e, z)) / (2 * e);
    float dz = (Sample(x, z + e) - Sample(x, z - e)) / (2 * e);
    Vector3 n = Vector3{-dx, 1, -dz}.normalized();
    return 1.f - n.y;
}

// Drops the collected triangles but leaves color and transform as they were, so a reused builder
// carries them into the next shape.
void MeshBuilder::Clear() {
    positions_.clear();
    colors_.clear();
    uvs_.clear();
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    AddTriangle(a, b, c, color, color, color);
}

// Every triangle ends up here. The three lists have to grow together, since Build pairs them by
// index, and vertices are not shared between faces, which is what keeps the shading flat.
void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Color& ca, const Color& cb, const Color& cc, Vector2 ua,
                              Vector2 ub, Vector2 uc) {
    Vector3 pa = transform.MultiplyPoint3x4(a), pb = transform.MultiplyPoint3x4(b),
            pc = transform.MultiplyPoint3x4(c);
    // Tested after the transform, so faces flattened by a zero scale go too. Shapes rely on this
    // where points coincide, such as a cone's tip or a sphere's top.
    if (Vector3::Cross(pb - pa, pc - pa).sqrMagnitude() < 1e-14f) return;  // no area, no face
    if (Det3(transform) < 0) {
        // A mirroring transform (the left wing from the right one) turns the winding over.
        positions_.insert(positions_.end(), {pa, pc, pb});
        colors_.insert(colors_.end(), {ca, cc, cb});
        uvs_.insert(uvs_.end(), {ua, uc, ub});
    } else {
        positions_.insert(positions_.end(), {pa, pb, pc});
        colors_.insert(colors_.end(), {ca, cb, cc});
        uvs_.insert(uvs_.end(), {ua, ub, uc});
    }
}

// Lets shapes list corners in either order: if the face's normal points towards `inside`, two
// corners are swapped. The test runs before the transform, in the same space as the arguments, and
// AddTriangle corrects for mirroring afterwards. `inside` only has to lie behind the plane of the
// face, not within the solid.
void MeshBuilder::AddTriangleFacingAway(const Vector3& a, const Vector3& b, const Vector3& c,
                                        const Vector3& inside) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    Vector3 mid = (a + b + c) / 3.f;
    if (Vector3::Dot(n, mid - inside) < 0) AddTriangle(a, c, b);
    else AddTriangle(a, b, c);
}

// Corners go clockwise seen from the front. In the texture a is bottom left, b top left, c top
// right and d bottom right; v grows downwards, so the bottom corners take uvMax.y.
void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          Vector2 uvMin, Vector2 uvMax) {
    Vector2 ua{uvMin.x, uvMax.y}, ub{uvMin.x, uvMin.y}, uc{uvMax.x, uvMin.y}, ud{uvMax.x, uvMax.y};
    AddTriangle(a, b, c, color, color, color, ua, ub, uc);
    AddTriangle(a, c, d, color, color, color, ua, uc, ud);
}

// Corners 0 to 3 go round one face and 4 to 7 round the opposite one in the same order, so corner
// k is joined to k + 4. The average of the corners serves as the inside point, so the body should
// be convex.
void MeshBuilder::AddHexahedron(const Vector3 (&p)[8]) {
    Vector3 inside{};
    for (const auto& v : p) inside += v;
    inside = inside / 8.f;
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        AddTriangleFacingAway(p[f[0]], p[f[1]], p[f[2]], inside);
        AddTriangleFacingAway(p[f[0]], p[f[2]], p[f[3]], inside);
    }
}

void MeshBuilder::AddBox(const Vector3& c, const Vector3& size) {
    Vector3 h = size * 0.5f;
    Vector3 p[8] = {
        {c.x - h.x, c.y - h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z},
        {c.x + h.x, c.y + h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
        {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z},
        {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
    };
    AddHexahedron(p);
}

// A frustum round the y axis, centred on c at half its height, with bottom radius rb and top
// radius rt. Fewer than 3 segments are raised to 3.
void MeshBuilder::AddCylinder(const Vector3& c, float rb, float rt, float height, int segments,
                              bool caps) {
    segments = std::max(segments, 3);
    float y0 = c.y - height * 0.5f, y1 = c.y + height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        Vector3 b0{c.x + std::cos(a0) * rb, y0, c.z + std::sin(a0) * rb};
        Vector3 b1{c.x + std::cos(a1) * rb, y0, c.z + std::sin(a1) * rb};
        Vector3 t0{c.x + std::cos(a0) * rt, y1, c.z + std::sin(a0) * rt};
        Vector3 t1{c.x + std::cos(a1) * rt, y1, c.z + std::sin(a1) * rt};
        // With rt = 0 the points t0 and t1 coincide, so this triangle has no area and is dropped;
        // the next one alone forms the cone's side.
        AddTriangleFacingAway(b0, t0, t1, c);
        AddTriangleFacingAway(b0, t1, b1, c);
        if (caps) {
            // Each cap is a fan round the axis. Its inside point lies on the axis beyond the other
            // end, so the bottom cap faces down and the top cap up.
            if (rb > 0) AddTriangleFacingAway({c.x, y0, c.z}, b0, b1, {c.x, c.y + height, c.z});
            if (rt > 0) AddTriangleFacingAway({c.x, y1, c.z}, t0, t1, {c.x, c.y - height, c.z});
        }
    }
}

// `base` is the centre of the bottom disc, so the cylinder's centre is moved up by half the
// height.
void MeshBuilder::AddCone(const Vector3& base, float radius, float height, int segments) {
    AddCylinder({base.x, base.y + height * 0.5f, base.z}, radius, 0.f, height, segments, true);
}

// Rings go from the top pole (ring 0) to the bottom one, and segments go round the y axis. On the
// first ring a and b are the same point, so only one triangle of each pair remains there.
void MeshBuilder::AddSphere(const Vector3& c, float r, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int seg) {
        float th = Mathf::PI * ring / rings, ph = 2 * Mathf::PI * seg / segments;
        return Vector3{c.x + r * std::sin(th) * std::cos(ph), c.y + r * std::cos(th),
                       c.z + r * std::sin(th) * std::sin(ph)};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            Vector3 a = point(i, j), b = point(i, j + 1), d = point(i + 1, j), e = point(i + 1, j + 1);
            AddTriangleFacingAway(a, b, e, c);
            AddTriangleFacingAway(a, e, d, c);
        }
}

// Starts from the 20 faces of an icosahedron and splits each into four per subdivision, pushing
// new points out to the unit sphere. Two subdivisions give 20 * 4 * 4 = 320 triangles. Radius and
// squashY are applied at the end, so the splitting works on a true sphere.
void MeshBuilder::AddIcosphere(const Vector3& c, float r, int subdivisions, float squashY) {
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = p.normalized();
    std::vector<std::array<int, 3>> f = {
        {0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
        {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    // The cap of 4 limits the result to 5120 triangles, as each pass multiplies the count by four.
    for (int s = 0; s < std::clamp(subdivisions, 0, 4); ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            // The key is the edge with its smaller index first, so the two triangles sharing an
            // edge find the same midpoint whichever way round they name it.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(((v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]) * 0.5f).normalized());
            int idx = static_cast<int>(v.size()) - 1;
            mid.emplace(key, idx);
            return idx;
        };
        std::vector<std::array<int, 3>> nf;
        for (auto& tri : f) {
            int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), d = midpoint(tri[2], tri[0]);
            nf.push_back({tri[0], a, d});
            nf.push_back({tri[1], b, a});
            nf.push_back({tri[2], d, b});
            nf.push_back({a, b, d});
        }
        f = std::move(nf);
    }
    for (auto& tri : f) {
        auto P = [&](int i) {
            const Vector3& p = v[static_cast<size_t>(i)];
            return Vector3{c.x + p.x * r, c.y + p.y * r * squashY, c.z + p.z * r};
        };
        AddTriangleFacingAway(P(tri[0]), P(tri[1]), P(tri[2]), c);
    }
}

// A flat grid facing up, centred on c. Cell counts below 1 become 1.
void MeshBuilder::AddPlane(const Vector3& c, float width, float depth, int cellsX, int cellsZ,
                           float uvPerUnit) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    float x0 = c.x - width * 0.5f, z0 = c.z - depth * 0.5f;
    float dx = width / cellsX, dz = depth / cellsZ;
    auto uvAt = [&](float x, float z) {
        // With uvPerUnit the texture follows the builder's coordinates, so neighbouring planes
        // continue the same pattern. Otherwise it spans the plane once, with v = 0 at the far z
        // edge. z is negated in both cases because v grows downwards.
        if (uvPerUnit > 0) return Vector2{x * uvPerUnit, -z * uvPerUnit};
        return Vector2{(x - x0) / width, 1.f - (z - z0) / depth};
    };
    for (int i = 0; i < cellsX; ++i)
        for (int j = 0; j < cellsZ; ++j) {
            float xa = x0 + i * dx, xb = xa + dx, za = z0 + j * dz, zb = za + dz;
            Vector3 a{xa, c.y, za}, b{xa, c.y, zb}, cc{xb, c.y, zb}, d{xb, c.y, za};
            AddTriangle(a, b, cc, color, color, color, uvAt(xa, za), uvAt(xa, zb), uvAt(xb, zb));
            AddTriangle(a, cc, d, color, color, color, uvAt(xa, za), uvAt(xb, zb), uvAt(xb, za));
        }
}

// The ring lies in the xy plane with its hole along z; R is the distance from the centre to the
// middle of the tube and r the tube's radius. With `alternate`, odd segments take that colour.
void MeshBuilder::AddTorus(const Vector3& c, float R, float r, int segments, int sides,
                           const Color* alternate) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    Color base = color;
    auto P = [&](int i, int j) {
        float u = 2 * Mathf::PI * i / segments, v = 2 * Mathf::PI * j / sides;
        float rr = R + r * std::cos(v);
        return Vector3{c.x + std::cos(u) * rr, c.y + std::sin(u) * rr, c.z + r * std::sin(v)};
    };
    for (int i = 0; i < segments; ++i) {
        if (alternate) color = (i % 2) ? *alternate : base;
        float um = 2 * Mathf::PI * (i + 0.5f) / segments;
        // The middle of this piece of tube. The torus's own centre would not do as the inside
        // point, because faces round the hole look towards it.
        Vector3 core{c.x + std::cos(um) * R, c.y + std::sin(um) * R, c.z};
        for (int j = 0; j < sides; ++j) {
            Vector3 a = P(i, j), b = P(i + 1, j), d = P(i, j + 1), e = P(i + 1, j + 1);
            AddTriangleFacingAway(a, b, e, core);
            AddTriangleFacingAway(a, e, d, core);
        }
    }
    // The loop changes the member `color`, so the caller's value is put back.
    color = base;
}

// The rim alternates outer and inner corners, starting with a tip straight up. Five points give 10
// corners, 36 degrees apart. `dome` pushes the centre of both faces outwards along z.
void MeshBuilder::AddStar(const Vector3& c, float outer, float inner, float thickness, int points,
                          float dome) {
    points = std::max(points, 3);
    std::vector<Vector3> rim;
    for (int k = 0; k < points * 2; ++k) {
        float a = Mathf::PI * 0.5f + Mathf::PI * k / points;
        float rad = (k % 2 == 0) ? outer : inner;
        rim.push_back({c.x + std::cos(a) * rad, c.y + std::sin(a) * rad, 0});
    }
    float hz = thickness * 0.5f;
    Vector3 front{c.x, c.y, c.z - hz - dome}, back{c.x, c.y, c.z + hz + dome};
    size_t n = rim.size();
    for (size_t k = 0; k < n; ++k) {
        Vector3 a = rim[k], b = rim[(k + 1) % n];
        Vector3 af{a.x, a.y, c.z - hz}, bf{b.x, b.y, c.z - hz};
        Vector3 ab{a.x, a.y, c.z + hz}, bb{b.x, b.y, c.z + hz};
        AddTriangleFacingAway(front, af, bf, c);
        AddTriangleFacingAway(back, ab, bb, c);
        AddTriangleFacingAway(af, ab, bb, c);
        AddTriangleFacingAway(af, bb, bf, c);
    }
}

// Extrudes along z, centred on z = 0. Both faces are fans round the average of the corners, so
// each outline edge has to be visible from that average. The outline may go either way round;
// fewer than 3 corners add nothing.
void MeshBuilder::AddExtrusion(const std::vector<Vector2>& outline, float depth) {
    if (outline.size() < 3) return;
    Vector2 cen{};
    for (auto& p : outline) cen += p;
    cen = cen / static_cast<float>(outline.size());
    float hz = depth * 0.5f;
    Vector3 inside{cen.x, cen.y, 0};
    size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        Vector2 a = outline[k], b = outline[(k + 1) % n];
        Vector3 af{a.x, a.y, -hz}, bf{b.x, b.y, -hz}, ab{a.x, a.y, hz}, bb{b.x, b.y, hz};
        AddTriangleFacingAway({cen.x, cen.y, -hz}, af, bf, inside);
        AddTriangleFacingAway({cen.x, cen.y, hz}, ab, bb, inside);
        AddTriangleFacingAway(af, ab, bb, inside);
        AddTriangleFacingAway(af, bb, bf, inside);
    }
}

// Skins neighbouring rings with quads, each ring being an ellipse across z. Fewer than two rings
// add nothing. With 4 segments the corners fall at 45, 135, 225 and 315 degrees, so the flat sides
// reach only about 0.71 of halfWidth and halfHeight.
void MeshBuilder::AddLoft(const std::vector<LoftRing>& rings, int segments, bool capStart,
                          bool capEnd) {
    if (rings.size() < 2) return;
    segments = std::max(segments, 3);
    auto P = [&](const LoftRing& r, int s) {
        // Start at the top so that a segment count of 4 or 8 gives a flat-topped body.
        float a = Mathf::PI * 0.5f + 2 * Mathf::PI * (s + 0.5f) / segments;
        return Vector3{r.center.x + std::cos(a) * r.halfWidth, r.center.y + std::sin(a) * r.halfHeight,
                       r.center.z};
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        Vector3 inside = (rings[i].center + rings[i + 1].center) * 0.5f;
        for (int s = 0; s < segments; ++s) {
            Vector3 a = P(rings[i], s), b = P(rings[i], s + 1);
            Vector3 d = P(rings[i + 1], s), e = P(rings[i + 1], s + 1);
            AddTriangleFacingAway(a, b, e, inside);
            AddTriangleFacingAway(a, e, d, inside);
        }
    }
    auto cap = [&](const LoftRing& r, const Vector3& inside) {
        for (int s = 0; s < segments; ++s)
            AddTriangleFacingAway(r.center, P(r, s), P(r, s + 1), inside);
    };
    // The neighbouring ring's centre is the inside point, which turns each cap away from the body
    // whichever way the rings run along z.
    if (capStart) cap(rings.front(), rings[1].center);
    if (capEnd) cap(rings.back(), rings[rings.size() - 2].center);
}

// Adds the patch between samples (i0, j0) and (i1, j1), both included and cut to the grid. `step`
// skips samples for a coarser patch. A positive `skirt` hangs walls that far below the four
// borders, to cover cracks along them.
void MeshBuilder::AddHeightField(const HeightField& f, int i0, int j0, int i1, int j1,
                                 const std::function<Color(const Vector3&, float)>& colorAt,
                                 int step, float skirt) {
    step = std::max(step, 1);
    i0 = std::max(i0, 0);
    j0 = std::max(j0, 0);
    i1 = std::min(i1, f.samplesX - 1);
    j1 = std::min(j1, f.samplesZ - 1);
    auto P = [&](int i, int j) {
        // The last cell is cut short when step does not divide the range, so the patch still ends
        // on its border: from 0 to 10 with step 4, the columns are 0, 4, 8 and 10.
        i = std::min(i, i1);
        j = std::min(j, j1);
        return Vector3{f.origin.x + i * f.cellSize, f.origin.y + f.At(i, j), f.origin.z + j * f.cellSize};
    };
    auto face = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        // One colour per face, chosen from its centre and its slope, both taken before the
        // builder's transform.
        Color col = colorAt ? colorAt((a + b + c) / 3.f, 1.f - n.y) : color;
        AddTriangle(a, b, c, col, col, col);
    };
    for (int j = j0; j < j1; j += step)
        for (int i = i0; i < i1; i += step) {
            Vector3 a = P(i, j), b = P(i, j + step), c = P(i + step, j + step), d = P(i + step, j);
            // Alternate the diagonal so the facets do not all lean the same way.
            if (((i - i0) / step + (j - j0) / step) % 2 == 0) {
                face(a, b, c);
                face(a, c, d);
            } else {
                face(a, b, d);
                face(b, c, d);
            }
        }
    if (skirt <= 0) return;
    auto wall = [&](const Vector3& p, const Vector3& q, const Vector3& inside) {
        Vector3 pd{p.x, p.y - skirt, p.z}, qd{q.x, q.y - skirt, q.z};
        Color col = colorAt ? colorAt((p + q) * 0.5f, 0.f) : color;  // seen only through cracks: match the top
        Color saved = color;
        // AddTriangleFacingAway takes no colour and reads the member, so it is swapped for the
        // wall and restored after.
        color = col;
        AddTriangleFacingAway(p, q, qd, inside);
        AddTriangleFacingAway(p, qd, pd, inside);
        color = saved;
    };
    Vector3 mid = (P(i0, j0) + P(i1, j1)) * 0.5f;
    mid.y -= skirt * 4.f;
    for (int i = i0; i < i1; i += step) {
        // The inside points lie far across the patch from each border, so the walls face outwards:
        // towards -z at j0, +z at j1, -x at i0 and +x at i1.
        wall(P(i, j0), P(i + step, j0), {mid.x, mid.y, mid.z + 1e4f});
        wall(P(i, j1), P(i + step, j1), {mid.x, mid.y, mid.z - 1e4f});
    }
    for (int j = j0; j < j1; j += step) {
        wall(P(i0, j), P(i0, j + step), {mid.x + 1e4f, mid.y, mid.z});
        wall(P(i1, j), P(i1, j + step), {mid.x - 1e4f, mid.y, mid.z});
    }
}

// Adapts a callback that needs only height and slope. The wrapper holds colorAt by reference,
// which is enough because it is used only during this call. An empty callback stays empty, so
// faces take the builder's color.
void MeshBuilder::AddHeightField(const HeightField& f, int i0, int j0, int i1, int j1,
                                 const std::function<Color(float, float)>& colorAt) {
    std::function<Color(const Vector3&, float)> byCentre;
    if (colorAt) byCentre = [&](const Vector3& c, float slope) { return colorAt(c.y, slope); };
    AddHeightField(f, i0, j0, i1, j1, byCentre);
}

// Copies the triangles through this builder's transform, with the mesh's own colours rather than
// the member `color`. Triangles with an index out of range are skipped. Normals and sub-meshes are
// not taken over: Build makes new face normals and leaves one sub-mesh.
void MeshBuilder::Append(const Mesh& m) {
    if (m.released()) {
        Log::Warning("mesh '" + m.name + "' was drawn and let go of its arrays: nothing to append");
        return;
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        if (i[0] >= m.vertices.size() || i[1] >= m.vertices.size() || i[2] >= m.vertices.size()) continue;
        auto col = [&](uint32_t k) { return k < m.colors.size() ? m.colors[k] : Color::white(); };
        auto uv = [&](uint32_t k) { return k < m.uv.size() ? m.uv[k] : Vector2{}; };
        AddTriangle(m.vertices[i[0]], m.vertices[i[1]], m.vertices[i[2]], col(i[0]), col(i[1]),
                    col(i[2]), uv(i[0]), uv(i[1]), uv(i[2]));
    }
}

// Copies the lists and leaves the builder unchanged, so more can be added and built again. A
// caller that wants to read, edit or Append the mesh after it is drawn has to clear
// releaseAfterUpload first.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto m = Mesh::Create();
    m->name = std::move(name);
    m->vertices = positions_;
    m->colors = colors_;
    m->uv = uvs_;
    m->indices.resize(positions_.size());
    // Vertices are already in drawing order and unshared, so index i is simply i, and
    // RecalculateNormals gives all three corners the face's own normal.
    for (size_t i = 0; i < positions_.size(); ++i) m->indices[i] = static_cast<uint32_t>(i);
    m->RecalculateNormals();
    m->RecalculateBounds();
    // Built art is read only by the renderer: once drawn, it lives in the driver alone.
    m->releaseAfterUpload = true;
    return m;
}

namespace Shapes {
std::shared_ptr<Mesh> Box(const Vector3& size, const Color& c) {
    MeshBuilder b;
    b.color = c;
    b.AddBox({}, size);
    return b.Build("Box");
}
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& c) {
    MeshBuilder b;
    b.color = c;
    b.AddCylinder({}, radius, radius, height, segments);
    return b.Build("Cylinder");
}
// Unlike the other solids here, which are centred on the origin, the cone stands on it: base at y
// = 0, tip at y = height.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments, const Color& c) {
    MeshBuilder b;
    b.color = c;
    b.AddCone({}, radius, height, segments);
    return b.Build("Cone");
}
std::shared_ptr<Mesh> Sphere(float radius, int subdivisions, const Color& c) {
    MeshBuilder b;
    b.color = c;
    b.AddIcosphere({}, radius, subdivisions);
    return b.Build("Sphere");
}
std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX, int cellsZ, const Color& c,
                            float uvPerUnit) {
    MeshBuilder b;
    b.color = c;
    b.AddPlane({}, width, depth, cellsX, cellsZ, uvPerUnit);
    return b.Build("Plane");
}
namespace {
// Rings and stars come by the dozen with the same measures (every checkpoint and star of a
// course): one mesh each, shared while anything shows it.
template <class Make>
std::shared_ptr<Mesh> Shared(const std::string& key, Make&& make) {
    // The weak pointers keep no mesh alive: once its last user is gone, the next request builds it
    // anew under the same key. Each caller's lambda is its own template instance, so toruses and
    // stars have separate caches. A hit may already be drawn and released, and an edit to it would
    // show everywhere it is used.
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    if (auto hit = cache[key].lock()) return hit;
    std::shared_ptr<Mesh> mesh = make();
    cache[key] = mesh;
    return mesh;
}
std::string Key(const char* kind, std::initializer_list<float> values, const Color& c) {
    std::string key = kind;
    char buf[32];
    for (float v : values) {
        // %a prints the float exactly, so different measures never share a key. With %f, 0.0000001
        // and 0.0000002 would both read 0.000000.
        std::snprintf(buf, sizeof buf, "/%a", static_cast<double>(v));
        key += buf;
    }
    for (float v : {c.r, c.g, c.b, c.a}) {
        std::snprintf(buf, sizeof buf, "/%a", static_cast<double>(v));
        key += buf;
    }
    return key;
}
}  // namespace
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int sides, const Color& c) {
    return Shared(Key("torus", {radius, tubeRadius, static_cast<float>(segments), static_cast<float>(sides)}, c), [&] {
        MeshBuilder b;
        b.color = c;
        b.AddTorus({}, radius, tubeRadius, segments, sides);
        return b.Build("Torus");
    });
}
std::shared_ptr<Mesh> Star(float outer, float inner, float thickness, const Color& c, int points) {
    return Shared(Key("star", {outer, inner, thickness, static_cast<float>(points)}, c), [&] {
        MeshBuilder b;
        b.color = c;
        b.AddStar({}, outer, inner, thickness, points, thickness * 0.4f);
        return b.Build("Star");
    });
}
}  // namespace Shapes

// The tests run in order and the first match wins: seabed, sand, snow, rock, then grass. Slope is
// 1 minus the normal's y, as AddHeightField passes it.
Color DefaultTerrainColor(float height, float slope, float seaLevel, float snowLine) {
    const Color sand = Color::FromHex(0xE8D596), grass = Color::FromHex(0x7DBA4A),
                darkGrass = Color::FromHex(0x5A9A3C), rock = Color::FromHex(0x9A8C7C),
                snow = Color::FromHex(0xF4F6FA), seabed = Color::FromHex(0xC9B27A);
    float above = height - seaLevel;
    if (above < -0.5f) return seabed;
    if (above < 2.5f) return sand;
    // Snow comes before rock and allows steeper ground, so a slope of 0.3 is snow above the snow
    // line and rock below it.
    if (height > snowLine && slope < 0.35f) return snow;
    if (slope > 0.28f) return rock;
    // Grass darkens with height. With sea level 0 and the snow line at 100, a height of 51.5 gives
    // t = 0.5 and a blend of 0.8; dark grass is reached at t = 0.625, near height 64.
    float t = Mathf::InverseLerp(seaLevel + 3.f, snowLine, height);
    return Color::Lerp(grass, darkGrass, t * 1.6f);
}

}  // namespace engine
