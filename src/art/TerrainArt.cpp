/*
 * Turns a terrain description into a grid of heights, then into chunk meshes with field colours,
 * trees and three detail levels. Randomness comes only from positions, grid indices and seeds, so
 * one description gives the same ground on each run. The height grid has to exist first, and
 * building should use the description it was made from, since cell counts, sea level and flat
 * areas are read from there again. The flat areas act three times: they level the heights, choose
 * the mown colour and keep trees away.
 */
#include "art/TerrainArt.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"

namespace contrail::art {

using namespace engine;

namespace {

// Unsigned arithmetic wraps, so negative lattice coordinates are fine. Only 24 bits are kept,
// which a float holds exactly; the result runs from 0 to 1 with both ends possible.
float Hash(int x, int z, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float ValueNoise(float x, float z, unsigned seed) {
    // A plain cast would round -0.5 to cell 0 and give a negative fraction; floor gives cell -1
    // and fraction 0.5.
    int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    float fx = x - ix, fz = z - iz;
    // These weights flatten out at 0 and 1, so the slope does not jump at lattice lines.
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed), c = Hash(ix, iz + 1, seed),
          d = Hash(ix + 1, iz + 1, seed);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fz);
}

float Fractal(float x, float z, unsigned seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, z, seed + static_cast<unsigned>(o) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        z *= 2.03f;
    }
    // Brings the sum back to 0..1: four octaves weigh 1.875 in total. At least one octave is
    // needed, or this divides zero by zero.
    return sum / norm;
}

/// Metres from the flat area's rectangle (0 inside it).
float FlatDistance(const FlatArea& f, float x, float z) {
    float a = f.headingDegrees * Mathf::Deg2Rad;
    float dx = x - f.centre.x, dz = z - f.centre.y;
    // Heading 0 makes +z the long axis, heading 90 makes it +x.
    float along = dx * std::sin(a) + dz * std::cos(a);
    float across = dx * std::cos(a) - dz * std::sin(a);
    float ox = std::max(std::fabs(across) - f.halfSize.x, 0.f);
    float oz = std::max(std::fabs(along) - f.halfSize.y, 0.f);
    return std::sqrt(ox * ox + oz * oz);
}

/// 0 inside the flat area, 1 beyond its blend band.
float FlatBlend(const FlatArea& f, float x, float z) {
    // The 1 m minimum avoids dividing by a zero blend. With a 250 m band, a point 125 m out gives
    // 0.5.
    return Mathf::SmoothStep(0.f, 1.f, FlatDistance(f, x, z) / std::max(f.blend, 1.f));
}

const Color kMownGrass = Color::FromHex(0x7DB556);

/// A few percent of brightness up or down per face: the faceted look of low-poly ground.
Color Shade(const Color& c, const Vector3& at) {
    // Points in the same tile of about 2.7 m share one factor, between 0.95 and 1.03.
    float k = 0.95f + 0.08f * Hash(static_cast<int>(std::floor(at.x * 0.37f)), static_cast<int>(std::floor(at.z * 0.37f)), 99u);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

HeightField MakeTerrainHeights(const TerrainDesc& d) {
    HeightField f;
    // Cells need a sample on both edges: 96 cells over 12000 m make 97 samples, 125 m apart.
    f.samplesX = f.samplesZ = d.cells + 1;
    f.cellSize = d.size / d.cells;
    f.origin = {d.centre.x - d.size * 0.5f, 0.f, d.centre.y - d.size * 0.5f};
    f.heights.resize(static_cast<size_t>(f.samplesX) * f.samplesZ);
    for (int j = 0; j < f.samplesZ; ++j)
        for (int i = 0; i < f.samplesX; ++i) {
            float x = f.origin.x + i * f.cellSize, z = f.origin.z + j * f.cellSize;
            float hills = Fractal(x / 900.f, z / 900.f, d.seed, 4);
            // Mountains: a ridged noise, kept well away from the airfields so that approaches
            // stay open.
            float ridge = 1.f - std::fabs(Fractal(x / 2200.f, z / 2200.f, d.seed + 17u, 3) * 2.f - 1.f);
            // The ridge peaks where the noise crosses 0.5; cubing narrows it to crests, as 0.5
            // drops to 0.125.
            ridge = ridge * ridge * ridge;
            float r = std::sqrt((x - d.centre.x) * (x - d.centre.x) + (z - d.centre.y) * (z - d.centre.y));
            float land = 1.f - Mathf::SmoothStep(0.f, 1.f, (r - d.islandRadius) / d.coastWidth);
            // Without flat areas the distance from the centre stands in, so the middle of the
            // island stays low.
            float away = d.flats.empty() ? r : 1e9f;
            for (const FlatArea& fa : d.flats) away = std::min(away, FlatDistance(fa, x, z));
            // No mountains within 1400 m of a flat area, full height from 3400 m.
            float mountains = Mathf::SmoothStep(0.f, 1.f, (away - 1400.f) / 2000.f) * land;
            float rolling = 0.3f + 0.7f * Mathf::SmoothStep(0.f, 1.f, (away - 200.f) / 1600.f);
            float h = d.landHeight + hills * d.hillHeight * land * rolling + ridge * d.mountainHeight * mountains;
            // Off the coast the ground sinks to the sea floor.
            h = Mathf::Lerp(d.seaLevel - 25.f, h, land);
            // Runs after the coast blend so an airport keeps its height even by the sea. Where
            // areas overlap, the later one wins.
            for (const FlatArea& fa : d.flats) {
                float b = FlatBlend(fa, x, z);
                h = Mathf::LerpUnclamped(fa.height, h, b);
            }
            f.heights[static_cast<size_t>(j) * f.samplesX + i] = h;
        }
    return f;
}

namespace {

/// Copses of cone trees on gentle lowland slopes, away from airfields and beaches. They are
/// part of the ground's nearest detail level, so they cost nothing far away.
void AddTrees(MeshBuilder& b, const TerrainDesc& d, const HeightField& f, int i0, int j0, int cc) {
    const Color leaves[3] = {Color::FromHex(0x3F8A3A), Color::FromHex(0x4E9B3F), Color::FromHex(0x357A3B)};
    // Seeding from the chunk's first cell makes its trees independent of which other chunks are
    // built. Each rnd() call advances the sequence, so adding or moving one shifts the trees after
    // it.
    unsigned rng = d.seed * 9781u + static_cast<unsigned>(i0 * 131 + j0 * 7919);
    auto rnd = [&] {
        rng = rng * 1664525u + 1013904223u;
        return static_cast<float>((rng >> 8) & 0xffffff) / static_cast<float>(0xffffff);
    };
    float x0 = f.origin.x + i0 * f.cellSize, z0 = f.origin.z + j0 * f.cellSize, span = cc * f.cellSize;
    for (int copse = 0; copse < d.copsesPerChunk; ++copse) {
        float cx = x0 + rnd() * span, cz = z0 + rnd() * span;
        int trees = 4 + static_cast<int>(rnd() * 7);
        for (int t = 0; t < trees; ++t) {
            float x = cx + (rnd() - 0.5f) * 140.f, z = cz + (rnd() - 0.5f) * 140.f;
            if (x < x0 || z < z0 || x > x0 + span || z > z0 + span) continue;
            float y = f.origin.y + f.Sample(x, z);
            if (y < d.seaLevel + 4.f || y > d.snowLine - 60.f || f.Slope(x, z) > 0.2f) continue;
            bool nearFlat = false;
            // Below 0.9 covers the rectangle and about four fifths of its blend band, roughly 200
            // m of 250.
            for (const FlatArea& fa : d.flats) nearFlat |= FlatBlend(fa, x, z) < 0.9f;
            if (nearFlat) continue;
            float h = 9.f + rnd() * 9.f;
            // rnd() can return exactly 1, so 2.99 rather than 3 keeps the index at 2 or less.
            b.color = leaves[static_cast<int>(rnd() * 2.99f)];
            b.AddCylinder({x, y - 1.f + h * 0.5f, z}, h * 0.32f, 0.f, h, 5, false);
        }
    }
}

}  // namespace

GameObject* BuildTerrain(const TerrainDesc& d, const HeightField& f, Transform* parent) {
    GameObject* root = GameObject::Create("Terrain", parent);
    root->setTag("Ground");
    // The coarsest level steps 4 cells at a time, and a zero here would keep the chunk loops from
    // advancing.
    const int cc = std::max(d.chunkCells, 4);
    const Color fields[4] = {Color::FromHex(0x7DBA4A), Color::FromHex(0x95B957), Color::FromHex(0x63A046),
                             Color::FromHex(0xB5B862)};
    auto colour = [&](const Vector3& c, float slope) {
        Color base = Shade(DefaultTerrainColor(c.y, slope, d.seaLevel, d.snowLine), c);
        bool grass = c.y - d.seaLevel > 3.f && slope <= 0.28f && c.y < d.snowLine;
        if (!grass) return base;
        // Airfields are mown short and even.
        float flat = 1.f;
        for (const FlatArea& fa : d.flats) flat = std::min(flat, FlatBlend(fa, c.x, c.z));
        if (flat < 0.35f) return Shade(kMownGrass, c);
        // A patchwork of fields on the lowland, fading out up the hills.
        float n = ValueNoise(c.x / 420.f, c.z / 420.f, d.seed + 5u);
        const Color& patch = fields[std::min(static_cast<int>(n * 4.f), 3)];
        // With the default heights, fields show fully up to 64 m, half as strongly at 134 m and
        // not at all from 204 m.
        float lowland = 1.f - Mathf::InverseLerp(d.landHeight + 20.f, d.landHeight + 160.f, c.y);
        return Color::Lerp(base, Shade(patch, c), 0.75f * lowland);
    };
    const float skirt = 40.f;
    if (!Engine::presenting()) return root;  // the ground is all looks: nothing to make unseen
    for (int j0 = 0; j0 < d.cells; j0 += cc)
        for (int i0 = 0; i0 < d.cells; i0 += cc) {
            // Chunks wholly under the sea floor are never seen through the water: skip them.
            bool anyLand = false;
            for (int j = j0; j <= std::min(j0 + cc, d.cells) && !anyLand; ++j)
                for (int i = i0; i <= std::min(i0 + cc, d.cells) && !anyLand; ++i)
                    anyLand = f.At(i, j) > d.seaLevel - 1.f;
            if (!anyLand) continue;
            auto level = [&](int step) {
                MeshBuilder b;
                b.AddHeightField(f, i0, j0, i0 + cc, j0 + cc, colour, step, skirt);
                if (step == 1) AddTrees(b, d, f, i0, j0, cc);
                return b.Build("TerrainChunk");
            };
            // Far away a coarser copy of the same ground does: the triangles go where they show.
            GameObject* chunk = MeshObject("TerrainChunk", level(4), nullptr, root->transform());
            auto* lod = chunk->AddComponent<LODGroup>();
            // The chunk's own mesh is the coarsest; these finer ones have limits of 1440 m and
            // 3600 m for a 12000 m terrain.
            lod->levels = {{level(1), d.size * 0.12f}, {level(2), d.size * 0.3f}};
        }
    return root;
}

}  // namespace contrail::art
