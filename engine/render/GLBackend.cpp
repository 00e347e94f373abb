/*
 * Draws the scene and the interface with OpenGL 3.3 or GLES 3.0. Render takes the cameras by
 * depth; for each, RenderCamera draws opaque meshes, the sky, transparent meshes and DrawDynamic's
 * camera-facing shapes, then the lens effects. After that the multisampled picture is resolved and
 * the 2D overlays go on top. Meshes and textures are uploaded on first use into maps that hold
 * only weak references to their owners, and Sweep frees those whose owner has died. A current GL
 * context is needed throughout, and Init comes first; the passes share one GL state and build on
 * what the previous one left set.
 */
#include "engine/render/GLBackend.h"

#ifdef CONTRAIL_GLES
#include <GLES3/gl3.h>
#else
// Makes the header declare the functions themselves, not just their pointer types, so the calls
// link directly to the GL library. It must stand before the include.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LightSprites.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"

namespace engine {

namespace {

// Desktop GL 3.3 and GLES 3.0 share every line below the version header.
const char* kDesktopPrelude = "#version 330 core\n";
// GLES gives floats in fragment shaders no default precision, hence the second line. `#version`
// has to open the source, which is why Build puts the prelude ahead of the defines.
const char* kEsPrelude = "#version 300 es\nprecision highp float;\n";
#ifdef CONTRAIL_GLES
const char* kPrelude = kEsPrelude;
#else
const char* kPrelude = kDesktopPrelude;
#endif

// Fog is worked out per vertex, which is exact enough for our small triangles and keeps the
// pixels cheap; meshes with huge triangles (a sea made of a few tiles) get it per pixel.
const char* kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uUV;        // xy offset, zw scale
uniform float uUnlit;
uniform float uNoFog;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec4 uFog;       // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef PIXEL_FOG
out vec3 vEye;
#elif defined(TEXTURED)
out float vFog;
#else
uniform vec3 uFogColor;
#endif
float FogFactor(float d) {
    float f = 1.0;
    if (uFog.x > 2.5) { float k = uFog.y * d; f = exp2(-1.442695 * k * k); }
    else if (uFog.x > 1.5) f = exp2(-1.442695 * uFog.y * d);
    else if (uFog.x > 0.5) f = (uFog.w - d) / max(uFog.w - uFog.z, 0.001);
    return max(clamp(f, 0.0, 1.0), uNoFog);
}
void main() {
    vec4 wp = uModel * vec4(aPos, 1.0);
    gl_Position = uMVP * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(uModel) * aNormal);
    // Sky-lit ambient: faces turned up catch a little more of it than faces turned down.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
    light = mix(light, vec3(1.0), uUnlit);
    vec4 c = aColor * uColor;
    vColor = vec4(c.rgb * light + uEmission, c.a);
#ifdef TEXTURED
    vUV = aUV * uUV.zw + uUV.xy;
#endif
#ifdef PIXEL_FOG
    vEye = wp.xyz - uCamPos;
#elif defined(TEXTURED)
    vFog = FogFactor(length(wp.xyz - uCamPos));
#else
    // Untextured surfaces are fogged here: one value fewer for the rasteriser to carry to
    // every pixel, and no work left in the pixel shader.
    vColor.rgb = mix(uFogColor, vColor.rgb, FogFactor(length(wp.xyz - uCamPos)));
#endif
}
)";

// Built with the same defines as kMeshVS, or their inputs would not match. A textured surface is
// fogged after the texture is applied, or the haze would take on its colours. PIXEL_FOG carries
// the vector from the eye and measures it here, because a fog factor interpolated over a huge
// triangle is wrong in its middle. 1.442695 is the base-2 logarithm of e, so exp2(-1.442695 * x)
// is e to the -x: density 0.001 at distance 1000 leaves 0.37 of the surface colour in mode 2. The
// same formula stands in kMeshVS and the two must agree.
const char* kMeshFS = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#if defined(PIXEL_FOG) || defined(TEXTURED)
uniform vec3 uFogColor;
#endif
#ifdef PIXEL_FOG
in vec3 vEye;
uniform vec4 uFog;
uniform float uNoFog;
#elif defined(TEXTURED)
in float vFog;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#if !defined(PIXEL_FOG) && !defined(TEXTURED)
    fragColor = vColor;  // fogged already
#else
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUV);
#endif
#ifdef PIXEL_FOG
    float d = length(vEye);
    float f = 1.0;
    if (uFog.x > 2.5) { float k = uFog.y * d; f = exp2(-1.442695 * k * k); }
    else if (uFog.x > 1.5) f = exp2(-1.442695 * uFog.y * d);
    else if (uFog.x > 0.5) f = (uFog.w - d) / max(uFog.w - uFog.z, 0.001);
    f = max(clamp(f, 0.0, 1.0), uNoFog);
#else
    float f = vFog;
#endif
    fragColor = vec4(mix(uFogColor, c.rgb, f), c.a);
#endif
}
)";

// The sky is a coarse grid over the screen that works out its colour per vertex: the gradient
// is smooth, so the pixels only blend colours, which keeps the fill cheap on software GL.
const char* kSkyVS = R"(
layout(location = 0) in vec2 aPos;
uniform mat3 uCamRot;
uniform vec2 uTan;   // tan(fov/2) * aspect, tan(fov/2)
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uExp;
uniform vec4 uSkyFog;  // fog colour, and how much of the sky it veils
out vec3 vColor;
void main() {
    vec3 d = normalize(uCamRot * vec3(aPos.x * uTan.x, aPos.y * uTan.y, 1.0));
    float h = d.y;
    vec3 c = h > 0.0 ? mix(uHorizon, uTop, 1.0 - pow(1.0 - h, uExp))
                     : mix(uHorizon, uBottom, 1.0 - pow(1.0 + h, uExp * 2.0));
    // Thick weather veils the sky too, most of all towards the horizon.
    c = mix(c, uSkyFog.rgb, uSkyFog.a * (1.0 - 0.45 * max(h, 0.0)));
    float s = max(dot(d, uSunDir), 0.0);
    float s2 = s * s; float s4 = s2 * s2; float s8 = s4 * s4; float s16 = s8 * s8;
    vColor = c + uSunColor * (s16 * s16 * 0.3 + s8 * 0.05);
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

const char* kSkyFS = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Overlay vertices are pixels from the top left. On a screen 720 high, y = 0 goes to 1 in clip
// space, 360 to 0 and 720 to -1.
const char* kUiVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Plain coloured batches come through here too, with the 1x1 white texture bound, so one program
// serves both kinds.
const char* kUiFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Makes one triangle that covers the whole viewport without any vertex buffer. Vertex numbers 0,
// 1, 2 give p = (0,0), (2,0), (0,2), which land at (-1,-1), (3,-1), (-1,3); the parts outside are
// clipped and vUV runs 0..1 over what is left.
const char* kPostVS = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Gives the old picture the alpha uAlpha, whatever alpha it had stored, so the blending alone
// decides how much of it stays.
const char* kBlendFS = R"(
in vec2 vUV;
uniform sampler2D uTex;
uniform float uAlpha;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUV).rgb, uAlpha); }
)";

// The drop map stores its bend around 128, which comes back as almost 0 after `* 2.0 - 1.0`;
// between drops the cover d.a is 0 and removes even that rest, so the frame passes through
// unchanged there. The clamp keeps a bent lookup from leaving the frame.
const char* kDropsFS = R"(
in vec2 vUV;
uniform sampler2D uTex;     // the frame
uniform sampler2D uDrops;   // xy: how a drop bends the view, a: drop cover
uniform float uStrength;
uniform vec2 uDropScale;
uniform float uFlow;
layout(location = 0) out vec4 fragColor;
void main() {
    // uStrength runs 0..1. A drop at full strength bends the view behind it by a few hundredths
    // of the screen and lightens it a little: the world stays readable through the drops.
    vec4 d = texture(uDrops, vUV * uDropScale + vec2(0.0, uFlow));
    vec2 bend = (d.xy * 2.0 - 1.0) * d.a * uStrength * 0.03;
    vec3 c = texture(uTex, clamp(vUV + bend, 0.0, 1.0)).rgb;
    fragColor = vec4(mix(c, vec3(0.85, 0.9, 0.95), 0.12 * d.a * uStrength), 1.0);
}
)";

// The default particle's outline, in halves of its size: an octagon around the part of the
// round puff that shows (beyond 0.96 of its radius the puff is under half a colour step even
// at full strength), drawn as a fan. The square's corners would be shaded and blended for
// nothing: clouds stream past the camera in their dozens, many of them screen-sized.
constexpr int kPuffSides = 8;
// Dividing by cos(pi/8) puts the middles of the sides at 0.96, with the corners further out at
// 0.96 / 0.924 = 1.039. The half step in the angle turns the sides flat to the axes, so no
// coordinate passes 0.96 and the texture coordinates made from them stay between 0.02 and 0.98.
const std::array<Vector2, kPuffSides> kPuffOutline = [] {
    std::array<Vector2, kPuffSides> r{};
    const float reach = 0.96f / std::cos(3.14159265f / kPuffSides);
    for (int k = 0; k < kPuffSides; ++k) {
        const float a = 6.2831853f * (static_cast<float>(k) + 0.5f) / kPuffSides;
        r[k] = {reach * std::cos(a), reach * std::sin(a)};
    }
    return r;
}();

// The layout of both the mesh buffers and the dynamic buffer. The attribute pointers in Init and
// Upload take their offsets from here, and locations 0 to 3 must match kMeshVS. Byte colours keep
// a vertex at 36 bytes.
struct Vertex3D {
    float pos[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// The order differs from Vertex3D: here uv is location 1 and colour is location 2, as kUiVS
// expects.
struct VertexUI {
    float pos[2];
    float uv[2];
    uint8_t color[4];
};

// Clamped first, since converting a float beyond the byte's range is undefined. Adding 0.5 rounds
// to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

void PackColor(uint8_t* out, const Color& c) {
    out[0] = ToByte(c.r);
    out[1] = ToByte(c.g);
    out[2] = ToByte(c.b);
    out[3] = ToByte(c.a);
}

// Returns 0 after logging the driver's message, with the shader object already deleted, so a
// caller has only the 0 to test for.
GLuint Compile(GLenum type, const std::string& src) {
    GLuint sh = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        Log::Error(std::string("renderer: shader did not compile: ") + log);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// A linked shader pair with its uniform locations. Uniform values belong to the GL program and
// survive a switch to another one, which is what lets drawItems skip loading a material that is
// still there.
struct Program {
    GLuint id = 0;
    const void* lastMaterial = nullptr;  // the material whose values are loaded
    // The match with lastMaterial counts only within one frame: between frames a material may be
    // edited, or freed and its address used again.
    long long lastFrame = -1;
    // Keyed by the address of the name: every caller passes a string literal.
    std::unordered_map<const char*, GLint> locs;
    // A uniform the linked program does not use gives -1, which is cached like any other answer.
    // GL ignores values set at -1, so the shared setters can write uUV or uTex to variants that
    // lack them.
    GLint loc(const char* name) {
        auto it = locs.find(name);
        if (it != locs.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locs.emplace(name, l);
        return l;
    }
    // Compiles both shaders before testing either, so a pair broken twice logs both messages. On
    // failure nothing is left behind and id stays 0.
    bool Build(const char* vs, const char* fs, const std::string& defines = {},
               const char* prelude = kPrelude) {
        GLuint v = Compile(GL_VERTEX_SHADER, std::string(prelude) + defines + vs);
        GLuint f = Compile(GL_FRAGMENT_SHADER, std::string(prelude) + defines + fs);
        if (!v || !f) {
            if (v) glDeleteShader(v);
            if (f) glDeleteShader(f);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // Only marks the shaders: GL keeps them as long as they are attached and frees them with
        // the program.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            Log::Error(std::string("renderer: shader did not link: ") + log);
            glDeleteProgram(id);
            id = 0;
            return false;
        }
        return true;
    }
    void Release() {
        if (id) glDeleteProgram(id);
        id = 0;
    }
};

// The GL side of one mesh. The weak owner never keeps the mesh alive and tells Sweep when to free
// the buffers; `revision` is the state last uploaded, and a different one in the mesh brings a new
// upload.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t revision = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    bool coarse = false;      // triangles so big that fog must be worked out per pixel
    bool sequential = false;  // indices 0, 1, 2, ...: drawn without them
};

// The three flags hold the settings last applied. Upload compares them besides the revision, so
// changing the wrap or filter of a texture takes effect without new pixels.
struct GpuTexture {
    std::weak_ptr<Texture2D> owner;
    uint64_t revision = 0;
    GLuint id = 0;
    bool repeat = false, smooth = true, mipmaps = false;
};

// A framebuffer with its attachments. `color` is a texture or a renderbuffer, and colorIsTexture
// tells Release which call frees it. There is no destructor, so whoever drops a target has to call
// Release.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    bool colorIsTexture = false;
    int w = 0, h = 0;
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) {
            if (colorIsTexture) glDeleteTextures(1, &color);
            else glDeleteRenderbuffers(1, &color);
        }
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }
    /// Colour and depth with `samples` per pixel, resolved into another target by a blit.
    bool CreateMultisample(int width, int height, int samples) {
        // Comes first because it also zeroes the fields set below, and because a call for a new
        // size would otherwise leak the old objects.
        Release();
        w = width;
        h = height;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Leaves the window's framebuffer bound, not the one bound before: Render and CopyTargetTo
        // bind what they need after making a target.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) Release();
        return ok;
    }
    // With `texture` the colour can be sampled, as the lens effects need; without it a
    // renderbuffer does for a target that is only drawn to, blitted and read. On failure
    // everything is freed and fbo is 0 again, which callers can test.
    bool Create(int width, int height, bool texture, bool withDepth) {
        Release();
        w = width;
        h = height;
        colorIsTexture = texture;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (texture) {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // Needed, not a matter of taste: the default minifying filter expects mipmaps, and
            // without them the texture would count as incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        } else {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) Release();
        return ok;
    }
};

// A point x is on the inner side when Dot(n, x) + d is 0 or more; n has unit length, so that sum
// is a distance.
struct Plane {
    Vector3 n;
    float d;
};

struct Frustum {
    Plane p[6];
    // GL keeps a point when -w <= x, y, z <= w, where each is one row of the matrix times the
    // point. So w + x >= 0 is a plane whose coefficients are row 3 plus row 0, w - x >= 0 is row 3
    // minus row 0, and rows 1 and 2 give the other four. Dividing by the normal's length turns d
    // into the distance that Visible compares with the size of a box.
    static Frustum From(const Matrix4x4& vp) {
        Frustum f;
        auto row = [&](int r) { return Vector4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        Vector4 planes[6] = {
            {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
            {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
            {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
            {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
            {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
            {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
        };
        for (int i = 0; i < 6; ++i) {
            Vector3 n{planes[i].x, planes[i].y, planes[i].z};
            float len = n.magnitude();
            // A degenerate matrix can give a zero normal; dividing by 1 keeps the numbers finite.
            if (len < 1e-12f) len = 1;
            f.p[i] = {n / len, planes[i].w / len};
        }
        return f;
    }
    // r is how far the box reaches along the plane's normal: extents (1, 2, 3) against the normal
    // (0, 1, 0) give 2. The box is out only when its centre lies more than r behind one plane. A
    // box near a corner of the frustum may pass unseen, which costs a draw but never loses a
    // visible object.
    bool Visible(const Bounds& b) const {
        for (const Plane& pl : p) {
            float r = std::fabs(pl.n.x) * b.extents.x + std::fabs(pl.n.y) * b.extents.y +
                      std::fabs(pl.n.z) * b.extents.z;
            if (Vector3::Dot(pl.n, b.center) + pl.d < -r) return false;
        }
        return true;
    }
};

// Walks up to the root on each call, one matrix product per ancestor. The parent stands on the
// left, so the object's own transform applies first.
Matrix4x4 WorldMatrix(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? WorldMatrix(t->parent()) * local : local;
}

// The axis-aligned box around the turned box: each new extent adds up the old ones weighted by the
// absolute entries of a matrix row. Extents (1, 0, 0) turned 45 degrees about y become about
// (0.71, 0, 0.71). Taking absolute values makes the result large enough for any rotation.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& b) {
    Vector3 c = m.MultiplyPoint3x4(b.center);
    Vector3 e;
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(m.at(r, 0)) * b.extents.x + std::fabs(m.at(r, 1)) * b.extents.y +
               std::fabs(m.at(r, 2)) * b.extents.z;
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

// A 3x5 pixel font, enough for the frame-rate read-out: each glyph is five rows of three bits.
struct Glyph {
    char c;
    uint16_t rows[5];
};
// In each row 4 is the left cell, 2 the middle and 1 the right: the second row of '1' is 6, left
// and middle. Only what the read-out prints is here, plus the point.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'F', {7, 4, 6, 4, 4}},
    {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}}, {' ', {0, 0, 0, 0, 0}},
};

// Adds two triangles for each lit cell, with (x, y) the top left of the text and px the side of a
// cell. A character without a glyph draws nothing but still moves on by four cells, three for a
// glyph and one for the gap.
void AddText(DrawBatch2D& batch, const std::string& text, float x, float y, float px, const Color& c) {
    for (char ch : text) {
        const Glyph* g = nullptr;
        for (const auto& k : kGlyphs)
            if (k.c == ch) g = &k;
        if (g)
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row] & (4 >> col)) {
                        float x0 = x + col * px, y0 = y + row * px;
                        Vertex2D tl{x0, y0, 0, 0, c}, tr{x0 + px, y0, 0, 0, c};
                        Vertex2D bl{x0, y0 + px, 0, 0, c}, br{x0 + px, y0 + px, 0, 0, c};
                        batch.triangles.insert(batch.triangles.end(), {tl, tr, br, tl, br, bl});
                    }
        x += 4 * px;
    }
}

}  // namespace

// Holds all GL names together with the scratch vectors. The vectors are members so that their
// memory is used again from frame to frame instead of being allocated anew.
struct GLBackend::State {
    int w = 0, h = 0;
    bool offscreen = false;
    Program meshPlain, meshTextured, meshPlainPF, meshTexturedPF, sky, ui, blend, drops;
    // The core profile draws nothing without a vertex array bound, even when the shader makes its
    // own vertices from gl_VertexID as kPostVS does.
    GLuint emptyVao = 0;
    GLuint skyVao = 0, skyVbo = 0, skyIbo = 0;
    GLuint skyPartIbo = 0;  // the cells of the grid a floor leaves uncovered, made each frame
    GLsizei skyIndexCount = 0;
    std::vector<Vector2> skyPoints;
    std::vector<uint16_t> skyIndices, skyPart;
    std::vector<char> skyCovered;  // per grid point, this frame: the floor hides its direction
    GLuint dynVao = 0, dynVbo = 0;  // particles, trails, lines
    GLuint uiVao = 0, uiVbo = 0;
    GLuint white = 0, puff = 0, dropTex = 0;
    RenderTarget main;     // offscreen drawing target
    RenderTarget msaa;     // the 3D view with several samples a pixel, resolved into the target
    int msaaSamples = 0;   // samples of `msaa` as made; 0 when there is none
    bool msaaActive = false;
    int maxSamples = 0;
    RenderTarget copy;     // the frame as a texture, for the lens effects
    RenderTarget history;  // the blurred frames so far
    // False after a resize and while the blur is off: `history` then holds no picture fit for
    // blending.
    bool historyValid = false;
    // Growing an unordered_map does not move its elements, so the GpuMesh pointers in a draw list
    // stay good while further meshes are uploaded.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    long long frame = 0;
    std::vector<Vertex3D> dynVerts;
    std::vector<VertexUI> uiVerts;

    GLuint base() const { return offscreen ? main.fbo : 0; }
    // The answer changes with msaaActive, so ask again after BeginMultisample or EndMultisample
    // rather than keeping the name.
    GLuint target() const { return msaaActive ? msaa.fbo : base(); }
    /// Starts the frame in the multisampled target when the quality asks for one.
    void BeginMultisample();
    /// Resolves the multisampled 3D view into the target.
    void EndMultisample();

    GLuint Upload(const std::shared_ptr<Texture2D>& tex);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    void Sweep();
    void RenderCamera(Camera& cam, RenderStats& stats);
    void DrawDynamic(Camera& cam, const Matrix4x4& viewProj, RenderStats& stats);
    void ApplyLensEffects(Camera& cam, int vx, int vy, int vw, int vh);
    void DrawOverlay(const std::vector<DrawBatch2D>& batches);
    void CopyTargetTo(RenderTarget& dst);
    void Release();
};

GLBackend::GLBackend() : s_(std::make_unique<State>()) {}
// The GL context has to be current here, since the names are deleted in it.
GLBackend::~GLBackend() {
    if (s_) s_->Release();
}

namespace {
GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool repeat, bool smooth) {
    GLuint id;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

// Drops on the lens: bumps whose colour stores the bend of the view through them.
std::vector<uint8_t> MakeDropPixels(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
    // 128 in red and green means no bend, and the alpha of 0 means no drop: the state of each
    // texel that no drop reaches.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = 128;
    // A fixed seed gives the same drops on each start. It must not be 0, as the shifts and
    // exclusive ors below would then give 0 for ever.
    uint32_t rng = 0x9e3779b9u;
    auto rnd = [&] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        // The upper 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
        return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
    };
    for (int n = 0; n < 70; ++n) {
        // The product of two random numbers favours small drops: radii run from 3 to just under
        // 17, with a mean of 3 + 0.25 * 14 = 6.5.
        float cx = rnd() * size, cy = rnd() * size, r = 3.f + rnd() * rnd() * 14.f;
        for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
                float dx = (x - cx) / r, dy = (y - cy) / r;
                float d2 = dx * dx + dy * dy;
                if (d2 > 1) continue;
                // A drop that crosses an edge goes on at the opposite one, so the texture repeats
                // without a seam: x = -3 with size 256 gives 253. Adding `size` is needed because
                // % keeps the minus sign.
                int wx = (x % size + size) % size, wy = (y % size + size) % size;
                uint8_t* p = &px[(static_cast<size_t>(wy) * size + wx) * 4];
                // dx runs from -1 to 1 across the drop, so red goes from 255 at its left rim to 0
                // at its right. The cover falls from 1 in the middle to 0.4 at the rim. Where
                // drops overlap, the later one replaces the earlier.
                p[0] = ToByte(0.5f - dx * 0.5f);
                p[1] = ToByte(0.5f + dy * 0.5f);
                p[3] = ToByte(std::sqrt(1 - d2) * 0.6f + 0.4f);
            }
    }
    return px;
}
}  // namespace

// Builds the programs, the fixed buffers and textures and, for offscreen use, the drawing target.
// It stops at the first failure and returns false; what exists by then is left to the destructor.
bool GLBackend::Init(int width, int height, bool offscreen) {
    State& s = *s_;
    s.w = width;
    s.h = height;
    s.offscreen = offscreen;
    if (!s.meshPlain.Build(kMeshVS, kMeshFS) ||
        !s.meshTextured.Build(kMeshVS, kMeshFS, "#define TEXTURED 1\n") ||
        !s.meshPlainPF.Build(kMeshVS, kMeshFS, "#define PIXEL_FOG 1\n") ||
        !s.meshTexturedPF.Build(kMeshVS, kMeshFS, "#define TEXTURED 1\n#define PIXEL_FOG 1\n") ||
        !s.sky.Build(kSkyVS, kSkyFS) || !s.ui.Build(kUiVS, kUiFS) ||
        !s.blend.Build(kPostVS, kBlendFS) || !s.drops.Build(kPostVS, kDropsFS))
        return false;
    // Every program is built: the compiler's own tables (the driver keeps a whole library of
    // built-in functions for it) are of no more use.
    glReleaseShaderCompiler();
    // Which unit a sampler reads is stored in the program, so once is enough. The sky samples
    // nothing and is not in the list.
    for (Program* p : {&s.meshPlain, &s.meshTextured, &s.meshPlainPF, &s.meshTexturedPF, &s.ui, &s.blend, &s.drops}) {
        glUseProgram(p->id);
        glUniform1i(p->loc("uTex"), 0);
    }
    glUseProgram(s.drops.id);
    glUniform1i(s.drops.loc("uDrops"), 1);

    glGenVertexArrays(1, &s.emptyVao);

    {
        // 17 x 13 points make 16 x 12 cells of two triangles: 192 * 6 = 1152 indices. The points
        // are clip-space positions from the bottom left of the view.
        const int gx = 16, gy = 12;
        std::vector<float> pts;
        std::vector<uint16_t> idx;
        for (int j = 0; j <= gy; ++j)
            for (int i = 0; i <= gx; ++i) {
                pts.push_back(-1.f + 2.f * i / gx);
                pts.push_back(-1.f + 2.f * j / gy);
            }
        for (int j = 0; j < gy; ++j)
            for (int i = 0; i < gx; ++i) {
                // a is the cell's lower left point and b the one above it: 0 and 17 for the first
                // cell. RenderCamera finds the corners at places 0, 1, 2 and 5 of these six
                // indices, so their order must not change on its own.
                uint16_t a = static_cast<uint16_t>(j * (gx + 1) + i), b = static_cast<uint16_t>(a + gx + 1);
                idx.insert(idx.end(), {a, b, static_cast<uint16_t>(b + 1), a, static_cast<uint16_t>(b + 1),
                                       static_cast<uint16_t>(a + 1)});
            }
        s.skyIndexCount = static_cast<GLsizei>(idx.size());
        // The grid also stays in main memory: with a floor in the scene RenderCamera tests each
        // point and copies out the cells it still needs.
        for (size_t k = 0; k + 1 < pts.size(); k += 2) s.skyPoints.push_back({pts[k], pts[k + 1]});
        s.skyIndices = idx;
        glGenVertexArrays(1, &s.skyVao);
        glGenBuffers(1, &s.skyVbo);
        glGenBuffers(1, &s.skyIbo);
        glGenBuffers(1, &s.skyPartIbo);
        glBindVertexArray(s.skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.skyVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pts.size() * 4), pts.data(), GL_STATIC_DRAW);
        // The element buffer binding is part of the bound vertex array, so from here on skyVao
        // draws with skyIbo.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.skyIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        glBindVertexArray(0);
    }

    glGenVertexArrays(1, &s.dynVao);
    glGenBuffers(1, &s.dynVbo);
    // The vertex array remembers the buffer and its layout. DrawDynamic then only refills the
    // buffer under the same name, and the pointers set here stay valid.
    glBindVertexArray(s.dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.dynVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, pos)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, normal)));
    // GL_TRUE has the shader see the bytes 0..255 as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, uv)));

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(VertexUI), reinterpret_cast<void*>(offsetof(VertexUI, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(VertexUI), reinterpret_cast<void*>(offsetof(VertexUI, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexUI), reinterpret_cast<void*>(offsetof(VertexUI, color)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    // White times the vertex colour is that colour, so untextured things can go through a program
    // that samples a texture.
    s.white = MakeTexture(1, 1, white, true, false);
    // The default particle: a soft round puff.
    const int ps = 32;
    std::vector<uint8_t> puff(ps * ps * 4);
    for (int y = 0; y < ps; ++y)
        for (int x = 0; x < ps; ++x) {
            // Taken at texel centres: x = 0 gives 0.5 / 32 * 2 - 1 = -0.97. `a` falls from 1 in
            // the middle to 0 at the rim, and a * a * (3 - 2 * a) eases both ends: 0.5 stays 0.5
            // while 0.25 becomes 0.16.
            float dx = (x + 0.5f) / ps * 2 - 1, dy = (y + 0.5f) / ps * 2 - 1;
            float a = Mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &puff[(static_cast<size_t>(y) * ps + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = ToByte(a * a * (3 - 2 * a));
        }
    s.puff = MakeTexture(ps, ps, puff.data(), false, true);
    auto drops = MakeDropPixels(256);
    s.dropTex = MakeTexture(256, 256, drops.data(), true, true);

    glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
    if (offscreen && !s.main.Create(width, height, false, true)) {
        Log::Error("renderer: cannot make the offscreen frame buffer");
        return false;
    }
    return true;
}

// Only the offscreen target is made again here; the others wait until CopyTargetTo or
// BeginMultisample needs them at the new size. A size of 0 makes nothing, and Render returns early
// until there are pixels again.
void GLBackend::Resize(int width, int height) {
    State& s = *s_;
    if (width == s.w && height == s.h) return;
    s.w = width;
    s.h = height;
    s.copy.Release();
    s.history.Release();
    s.msaa.Release();
    s.msaaSamples = 0;
    s.historyValid = false;
    if (s.offscreen && width > 0 && height > 0) s.main.Create(width, height, false, true);
}

// GL ignores the name 0 in these calls, so this also works after an Init that stopped half way.
void GLBackend::State::Release() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (auto& [p, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    for (Program* p : {&meshPlain, &meshTextured, &meshPlainPF, &meshTexturedPF, &sky, &ui, &blend, &drops})
        p->Release();
    GLuint vaos[] = {emptyVao, dynVao, uiVao, skyVao};
    glDeleteVertexArrays(4, vaos);
    GLuint bufs[] = {dynVbo, uiVbo, skyVbo, skyIbo, skyPartIbo};
    glDeleteBuffers(5, bufs);
    GLuint texs[] = {white, puff, dropTex};
    glDeleteTextures(3, texs);
    main.Release();
    msaa.Release();
    copy.Release();
    history.Release();
}

// Gives the GL name to draw with, uploading first when the texture is new or has changed. White
// stands in for a null or empty texture and for one whose pixels went before any upload. The map
// is keyed by address and the weak owner tells a reused address apart. An upload binds the texture
// to the active unit, so callers bind what they draw with afterwards.
GLuint GLBackend::State::Upload(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return white;
    auto it = textures.find(tex.get());
    if (it != textures.end() && it->second.owner.lock() != tex) {
        // Same address, new texture: the old one died.
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
        it = textures.end();
    }
    // A texture whose pixels went after an upload is drawn from what was uploaded then.
    if (it == textures.end() && tex->released()) return white;
    if (it == textures.end()) {
        GpuTexture g;
        g.owner = tex;
        glGenTextures(1, &g.id);
        it = textures.emplace(tex.get(), g).first;
    }
    GpuTexture& g = it->second;
    if (g.revision != tex->revision() || g.repeat != tex->repeat || g.smooth != tex->smooth ||
        g.mipmaps != tex->mipmaps) {
        glBindTexture(GL_TEXTURE_2D, g.id);
        // With the pixels released, a changed filter or wrap still applies to the copy GL holds.
        if (!tex->released())
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, tex->pixels().data());
        GLint mag = tex->smooth ? GL_LINEAR : GL_NEAREST;
        GLint min = mag;
        if (tex->mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            // Reads the one nearest mip level instead of blending two, which halves the texture
            // reads for a smooth texture.
            min = tex->smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.revision = tex->revision();
        g.repeat = tex->repeat;
        g.smooth = tex->smooth;
        g.mipmaps = tex->mipmaps;
        if (tex->releaseAfterUpload) tex->ReleasePixels();
    }
    return g.id;
}

// Gives the GL copy of a mesh, or null when there is nothing to draw. The vertex array and buffers
// are made once per mesh id and refilled when the revision differs. The pointer stays good until
// Sweep removes the entry.
GpuMesh* GLBackend::State::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0 || mesh->indexCount() == 0) return nullptr;
    // A mesh whose arrays went after an upload is drawn from what was uploaded then.
    if (mesh->released() && !meshes.count(mesh->id())) return nullptr;
    GpuMesh& g = meshes[mesh->id()];
    // The lookup above adds an empty entry for a new id; a vao of 0 marks it.
    if (!g.vao) {
        g.owner = mesh;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, pos)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, normal)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, uv)));
        glBindVertexArray(0);
    }
    if (g.revision != mesh->revision() && !mesh->released()) {
        std::vector<Vertex3D> v(mesh->vertices.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector3& p = mesh->vertices[i];
            // Each attribute array may be missing or shorter than the vertices: the rest gets an
            // upward normal, white and uv (0, 0).
            Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
            Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
            Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
            v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {}, {uv.x, uv.y}};
            PackColor(v[i].color, c);
        }
        // Another mesh's vertex array may be bound, and binding an element buffer below would
        // replace the one it remembers.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex3D)), v.data(), GL_STATIC_DRAW);
        g.revision = mesh->revision();
        g.sequential = true;
        // Stops at the first index that differs from its place: 0, 1, 2, 3 counts as sequential,
        // 0, 1, 2, 0 fails at the fourth.
        for (size_t i = 0; i < mesh->indices.size() && g.sequential; ++i)
            g.sequential = mesh->indices[i] == i;
        // Indices 0, 1, 2, ... are drawn without them: the driver need not keep a copy.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     g.sequential ? 0 : static_cast<GLsizeiptr>(mesh->indices.size() * 4),
                     g.sequential ? nullptr : mesh->indices.data(), GL_STATIC_DRAW);
        // Surface area per triangle, roughly, from the bounds: a few hundred metres a side
        // and per-vertex fog shows.
        const Vector3 e = mesh->bounds().extents * 2.f;
        // Three faces of the bounding box, shared out among the triangles. A flat tile 4000 x 4000
        // of two triangles gives 8,000,000 each, far over the limit of 90,000, and is coarse; a
        // 100 x 100 one gives 5,000 and is not. The max avoids dividing by 0.
        float area = e.x * e.z + e.x * e.y + e.y * e.z;
        g.coarse = area / std::max(mesh->triangleCount(), 1) > 300.f * 300.f;
        // Last, because the upload, the index test and the coarse test above all read the mesh's
        // data.
        if (mesh->releaseAfterUpload) mesh->ReleaseData();
    }
    return &g;
}

// Frees the GL side of meshes and textures whose owners have died. Render calls it before any
// camera collects its draw list, so no pointer into the map is in use while entries go.
void GLBackend::State::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// One submesh to draw, kept only while its camera is drawn. tex 0 means untextured; dist is the
// squared distance to the camera, which sorts the same as the distance and saves a root.
struct DrawItem {
    GpuMesh* mesh;
    uint32_t start, count;
    const Material* mat;
    GLuint tex;
    Matrix4x4 model;
    float dist;
};

// Loads what is the same for all draws of one camera. glUseProgram comes first because uniform
// calls go to the program in use. Without a sun the colour is black, so only the ambient light
// remains.
void SetFrameUniforms(Program& p, const Vector3& camPos) {
    glUseProgram(p.id);
    Light* sun = Light::sun();
    Vector3 toSun = sun ? -sun->direction() : Vector3{0, 1, 0};
    Color sc = sun ? sun->color * sun->intensity : Color::black();
    Color amb = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    glUniform3f(p.loc("uSunDir"), toSun.x, toSun.y, toSun.z);
    glUniform3f(p.loc("uSunColor"), sc.r, sc.g, sc.b);
    glUniform3f(p.loc("uAmbient"), amb.r, amb.g, amb.b);
    glUniform3f(p.loc("uCamPos"), camPos.x, camPos.y, camPos.z);
    // The shaders compare this with 0.5, 1.5 and 2.5, so the numbers here and those limits belong
    // together. With fog off it stays 0 and the fog factor is 1.
    float mode = 0;
    if (RenderSettings::fog) {
        switch (RenderSettings::fogMode) {
            case FogMode::Linear: mode = 1; break;
            case FogMode::Exponential: mode = 2; break;
            case FogMode::ExponentialSquared: mode = 3; break;
        }
    }
    glUniform4f(p.loc("uFog"), mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance);
    const Color& fc = RenderSettings::fogColor;
    glUniform3f(p.loc("uFogColor"), fc.r, fc.g, fc.b);
}

void SetMaterialUniforms(Program& p, const Material* m);

// Sets matrices and material in one go for DrawDynamic. drawItems sets them apart, so that it can
// skip a material already loaded.
void SetDrawUniforms(Program& p, const Matrix4x4& viewProj, const Matrix4x4& model, const Material* m) {
    Matrix4x4 mvp = viewProj * model;
    glUniformMatrix4fv(p.loc("uMVP"), 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(p.loc("uModel"), 1, GL_FALSE, model.m);
    SetMaterialUniforms(p, m);
}

// No material means white, lit, fogged, without glow and with the texture coordinates unchanged.
void SetMaterialUniforms(Program& p, const Material* m) {
    Color c = m ? m->color : Color::white();
    Color e = m ? m->emission : Color::black();
    glUniform4f(p.loc("uColor"), c.r, c.g, c.b, c.a);
    glUniform3f(p.loc("uEmission"), e.r, e.g, e.b);
    if (m)
        glUniform4f(p.loc("uUV"), m->mainTextureOffset.x, m->mainTextureOffset.y,
                    m->mainTextureScale.x, m->mainTextureScale.y);
    else
        glUniform4f(p.loc("uUV"), 0, 0, 1, 1);
    glUniform1f(p.loc("uUnlit"), m && m->unlit ? 1.f : 0.f);
    glUniform1f(p.loc("uNoFog"), m && m->ignoreFog ? 1.f : 0.f);
}
}  // namespace

// Makes `dst` on first use or for a new size, then copies the colour into it; from the
// multisampled target the blit also resolves the samples. The scissor test cuts blits too, so
// during RenderCamera only that camera's rectangle is copied.
void GLBackend::State::CopyTargetTo(RenderTarget& dst) {
    if (dst.w != w || dst.h != h || !dst.fbo) dst.Create(w, h, true, false);
    if (!dst.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target());
}

// Caps the wanted level at what the driver offers: 8 asked with at most 4 gives 4. Below 2 there
// is nothing to gain, so an old target is freed and drawing goes straight to base(). Otherwise the
// target is remade only when its samples or size no longer fit.
void GLBackend::State::BeginMultisample() {
    int want = std::min(QualitySettings::antiAliasing, maxSamples);
    msaaActive = false;
    if (want < 2) {
        if (msaa.fbo) msaa.Release();
        msaaSamples = 0;
        return;
    }
    if (msaaSamples != want || msaa.w != w || msaa.h != h || !msaa.fbo) {
        msaaSamples = msaa.CreateMultisample(w, h, want) ? want : 0;
        // A target the driver refuses stays refused until the level changes.
        if (!msaaSamples) {
            Log::Warning("renderer: no " + std::to_string(want) + "x multisampling; drawing without");
            QualitySettings::antiAliasing = 1;
            return;
        }
    }
    msaaActive = true;
}

// msaaActive goes off first, so from here target() names the plain target, where the overlays and
// Read go.
void GLBackend::State::EndMultisample() {
    if (!msaaActive) return;
    msaaActive = false;
    // The scissor would cut the blit down to a camera's rectangle and leave the rest of the
    // picture unresolved.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, base());
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, base());
}

int GLBackend::MaxSamples() const { return s_->maxSamples; }

GraphicsDevice GLBackend::QueryDevice() const {
    GraphicsDevice d;
    auto str = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
    };
    d.name = str(GL_RENDERER);
    d.vendor = str(GL_VENDOR);
    d.maxSamples = s_->maxSamples;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (d.name.find(soft) != std::string::npos) d.software = true;
    // The core profile has no single string of all extensions, so they are asked for one by one.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    bool nvx = false, ati = false;
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (!e) continue;
        std::string ext(reinterpret_cast<const char*>(e));
        nvx = nvx || ext == "GL_NVX_gpu_memory_info";
        ati = ati || ext == "GL_ATI_meminfo";
    }
    // Old errors are emptied out, so the check after the memory query speaks for that query alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Four places because the ATI query writes four numbers; the first is used in both cases. It
    // is in kilobytes: 8388608 becomes 8192 MB. Without either extension memoryMB keeps its
    // default.
    GLint kb[4] = {0, 0, 0, 0};
    if (nvx) {
        glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, kb);
    } else if (ati) {
        glGetIntegerv(0x87FC /* TEXTURE_FREE_MEMORY_ATI */, kb);
    }
    if ((nvx || ati) && glGetError() == GL_NO_ERROR && kb[0] > 0) d.memoryMB = kb[0] / 1024;
    return d;
}

// Draws one camera into its part of the target. The rect is cut to the screen and rounded to
// pixels: x 0.5 and width 0.5 on a screen 1280 wide give vx = 640 and vw = 640. A rect without
// pixels is skipped and not counted.
void GLBackend::State::RenderCamera(Camera& cam, RenderStats& stats) {
    const Rect& r = cam.rect;
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    int vx = static_cast<int>(std::lround(x0 * w)), vy = static_cast<int>(std::lround(y0 * h));
    int vw = static_cast<int>(std::lround((x1 - x0) * w)), vh = static_cast<int>(std::lround((y1 - y0) * h));
    if (vw <= 0 || vh <= 0) return;
    stats.cameras++;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    // glClear takes no notice of the viewport; the scissor keeps it inside this camera's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);

    // A near plane at 0, or a far plane no further than the near one, would leave the perspective
    // matrix degenerate.
    float nearP = std::max(cam.nearClipPlane, 1e-3f);
    float farP = std::max(cam.farClipPlane, nearP + 0.01f);
    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    Matrix4x4 proj = Matrix4x4::Perspective(cam.fieldOfView, aspect, nearP, farP);
    Matrix4x4 view = cam.worldToCameraMatrix();
    Matrix4x4 viewProj = proj * view;
    Frustum frustum = Frustum::From(viewProj);
    Vector3 camPos = cam.transform()->position();
    Quaternion camRot = cam.transform()->rotation();

    // A depth clear does nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            if (cam.skyFloor) {
                // Where the floor hides the sky it is not drawn: should anything still show
                // there, it shows the haze rather than an old frame.
                const Color& c = RenderSettings::fog ? RenderSettings::fogColor : RenderSettings::skybox.horizon;
                glClearColor(c.r, c.g, c.b, 1.f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                // The colour needs no clear: without a floor the sky is drawn on each pixel that
                // no surface covered.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // Collect what this camera sees.
    std::vector<DrawItem> opaque, transparent;
    for (MeshRenderer* mr : MeshRenderer::all()) {
        GameObject* go = mr->gameObject();
        if (!go || !mr->enabled() || !go->activeInHierarchy()) continue;
        // The mask with 31 keeps the shift inside the 32 bits of cullingMask.
        if (!(cam.cullingMask & (1u << (go->layer() & 31)))) continue;
        auto* mf = go->GetComponent<MeshFilter>();
        if (!mf || !mf->sharedMesh) continue;
        const std::shared_ptr<Mesh>* meshRef = &mf->sharedMesh;
        if ((*meshRef)->vertexCount() == 0) continue;
        Matrix4x4 model = WorldMatrix(go->transform());
        // Culling uses the base mesh's bounds, before a level of detail is chosen, so nothing is
        // uploaded for an object out of view.
        Bounds wb = TransformBounds(model, (*meshRef)->bounds());
        if (!frustum.Visible(wb)) {
            stats.culled++;
            continue;
        }
        // The level goes by the distance to the centre of the bounds. One that is null or empty
        // leaves the base mesh in place.
        if (auto* lod = go->GetComponent<LODGroup>())
            if (const auto* level = lod->Select((wb.center - camPos).magnitude()))
                if (*level && (*level)->vertexCount() > 0) meshRef = level;
        const auto& mesh = *meshRef;
        GpuMesh* gm = Upload(mesh);
        if (!gm) continue;
        float dist = (wb.center - camPos).sqrMagnitude();
        int subs = mesh->subMeshCount();
        for (int i = 0; i < subs; ++i) {
            Mesh::SubMesh sm = mesh->GetSubMesh(i);
            if (sm.count == 0) continue;
            // Submeshes beyond the last material share it: three submeshes with two materials use
            // 0, 1 and 1.
            auto mat = mr->GetMaterial(std::min(i, static_cast<int>(mr->materials().size()) - 1));
            const Material* m = mat.get();
            GLuint tex = m && m->mainTexture ? Upload(m->mainTexture) : 0;
            DrawItem item{gm, sm.start, sm.count, m, tex, model, dist};
            ((m && m->transparent) ? transparent : opaque).push_back(item);
        }
    }
    // Near to far, so the depth test throws away hidden pixels before they are shaded. Meshes
    // of a few huge triangles (the sea) go last whatever their centre's distance: they lie
    // under everything else, and drawn first they would be shaded under the whole land.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh->coarse != b.mesh->coarse) return b.mesh->coarse;
        // Untextured before textured: each combination of coarse and textured has its own program,
        // so the whole list needs at most three switches. Distance sorts within each group.
        if ((a.tex != 0) != (b.tex != 0)) return a.tex == 0;
        return a.dist < b.dist;
    });
    // Lower render queues first, then far to near, because blending needs what lies behind to be
    // there already. No material counts as queue 0.
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        int qa = a.mat ? a.mat->renderQueue : 0, qb = b.mat ? b.mat->renderQueue : 0;
        if (qa != qb) return qa < qb;
        return a.dist > b.dist;
    });

    // All four are loaded up front: both drawItems calls and DrawDynamic rely on the sun, fog and
    // camera position set here.
    for (Program* p : {&meshPlain, &meshTextured, &meshPlainPF, &meshTexturedPF}) SetFrameUniforms(*p, camPos);

    // Draws a sorted list and changes program, texture, culling or vertex array only when the next
    // item differs. What is bound is tracked afresh in each call, since uploads and other passes
    // bind things in between.
    auto drawItems = [&](std::vector<DrawItem>& items) {
        Program* current = nullptr;
        GpuMesh* boundMesh = nullptr;
        GLuint boundTex = 0;
        bool cull = true;
        glEnable(GL_CULL_FACE);
        for (DrawItem& it : items) {
            Program* p = it.mesh->coarse ? (it.tex ? &meshTexturedPF : &meshPlainPF)
                                         : (it.tex ? &meshTextured : &meshPlain);
            if (p != current) {
                glUseProgram(p->id);
                current = p;
            }
            if (it.tex && it.tex != boundTex) {
                glBindTexture(GL_TEXTURE_2D, it.tex);
                boundTex = it.tex;
            }
            bool wantCull = !(it.mat && it.mat->doubleSided);
            if (wantCull != cull) {
                if (wantCull) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
                cull = wantCull;
            }
            if (it.mesh != boundMesh) {
                glBindVertexArray(it.mesh->vao);
                boundMesh = it.mesh;
            }
            Matrix4x4 mvp = viewProj * it.model;
            glUniformMatrix4fv(p->loc("uMVP"), 1, GL_FALSE, mvp.m);
            glUniformMatrix4fv(p->loc("uModel"), 1, GL_FALSE, it.model.m);
            // Most of the world shares a handful of materials: set them only when they change.
            if (p->lastMaterial != it.mat || p->lastFrame != frame) {
                SetMaterialUniforms(*p, it.mat);
                p->lastMaterial = it.mat;
                p->lastFrame = frame;
            }
            // Flat-shaded meshes share no vertices: without indices the GPU skips the lookups.
            if (it.mesh->sequential)
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(it.start), static_cast<GLsizei>(it.count));
            else
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(it.start) * 4));
            stats.drawCalls++;
            stats.triangles += static_cast<int>(it.count / 3);
        }
        glEnable(GL_CULL_FACE);
    };

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // The sky's vertices have z equal to w, which is depth 1, the value the buffer is cleared to.
    // GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    drawItems(opaque);

    // The sky fills only what no surface covered: it sits on the far plane.
    if (cam.clearFlags == CameraClearFlags::Skybox) {
        glUseProgram(sky.id);
        Matrix4x4 rot = Matrix4x4::Rotate(camRot);
        // The nine rotation entries column by column, the order GL expects. The camera's position
        // is left out because the sky has none.
        float m3[9] = {rot.at(0, 0), rot.at(1, 0), rot.at(2, 0), rot.at(0, 1), rot.at(1, 1),
                       rot.at(2, 1), rot.at(0, 2), rot.at(1, 2), rot.at(2, 2)};
        glUniformMatrix3fv(sky.loc("uCamRot"), 1, GL_FALSE, m3);
        // Half the height of the view at distance 1: 0.577 for 60 degrees. The shader scales the
        // grid points by it to get their directions.
        float t = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
        glUniform2f(sky.loc("uTan"), t * aspect, t);
        const Skybox& sb = RenderSettings::skybox;
        glUniform3f(sky.loc("uTop"), sb.top.r, sb.top.g, sb.top.b);
        glUniform3f(sky.loc("uHorizon"), sb.horizon.r, sb.horizon.g, sb.horizon.b);
        glUniform3f(sky.loc("uBottom"), sb.bottom.r, sb.bottom.g, sb.bottom.b);
        glUniform1f(sky.loc("uExp"), std::max(sb.horizonExponent, 0.1f));
        // The veil: how much a view two kilometres deep is fogged (linear haze that starts
        // further out leaves the sky clear).
        const Color& fc = RenderSettings::fogColor;
        glUniform4f(sky.loc("uSkyFog"), fc.r, fc.g, fc.b, 1.f - RenderSettings::FogFactor(2000.f));
        Light* sun = Light::sun();
        Vector3 toSun = sun ? -sun->direction() : Vector3{0, 1, 0};
        Color sc = sun ? sun->color * sun->intensity : Color::black();
        glUniform3f(sky.loc("uSunDir"), toSun.x, toSun.y, toSun.z);
        glUniform3f(sky.loc("uSunColor"), sc.r, sc.g, sc.b);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao);
        if (cam.skyFloor && camPos.y > *cam.skyFloor) {
            // A view ray through the view plane point p = (x, y, 1) meets the floor at the
            // view depth (camera height over the floor) / -(world direction of p).y, and that
            // direction is linear in p: a cell whose four corners meet the floor well inside
            // the far plane meets it everywhere inside, and the floor covers it.
            const float need = (camPos.y - *cam.skyFloor) / (farP * 0.95f);
            const float tx = t * aspect;
            skyCovered.resize(skyPoints.size());
            for (size_t k = 0; k < skyPoints.size(); ++k)
                skyCovered[k] = -(camRot * Vector3{skyPoints[k].x * tx, skyPoints[k].y * t, 1.f}).y > need;
            skyPart.clear();
            for (size_t k = 0; k + 5 < skyIndices.size(); k += 6) {
                const uint16_t* q = &skyIndices[k];  // a b b+1, a b+1 a+1: the cell's corners
                // One open corner is enough to keep the whole cell. When all cells are covered, as
                // in a view straight down, nothing is left and no sky is drawn.
                if (skyCovered[q[0]] && skyCovered[q[1]] && skyCovered[q[2]] && skyCovered[q[5]]) continue;
                skyPart.insert(skyPart.end(), q, q + 6);
            }
            if (!skyPart.empty()) {
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyPartIbo);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyPart.size() * 2), skyPart.data(),
                             GL_STREAM_DRAW);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyPart.size()), GL_UNSIGNED_SHORT, nullptr);
                // skyVao remembers the element buffer, so the full one is put back; a camera
                // without a floor would otherwise draw from the partial list.
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);
                stats.drawCalls++;
            }
        } else {
            glDrawElements(GL_TRIANGLES, skyIndexCount, GL_UNSIGNED_SHORT, nullptr);
            stats.drawCalls++;
        }
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as cover: alpha 0.5 over an opaque pixel gives
    // 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by solid ones, but write no depth and so never cut
    // pieces out of each other.
    glDepthMask(GL_FALSE);
    drawItems(transparent);
    DrawDynamic(cam, viewProj, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Runs while the scissor is still on, so the copies and effects stay inside this camera's
    // rectangle.
    ApplyLensEffects(cam, vx, vy, vw, vh);
    glDisable(GL_SCISSOR_TEST);
}

// Gathers particles, blob shadows, light sprites, lines and trails as world-space triangles in
// dynVerts, with one Range for each object. The buffer is then uploaded once and the ranges are
// drawn in the order they were gathered.
void GLBackend::State::DrawDynamic(Camera& cam, const Matrix4x4& viewProj, RenderStats& stats) {
    Vector3 camPos = cam.transform()->position();
    Vector3 right = cam.transform()->right(), up = cam.transform()->up();
    struct Range {
        size_t first, count;
        bool additive, textured;
        GLuint tex;
    };
    std::vector<Range> ranges;
    dynVerts.clear();
    auto vert = [&](const Vector3& p, const Color& c, float u, float v) {
        // The normal is only there to fill the layout: the pass is drawn unlit, so it has no
        // effect.
        Vertex3D x{{p.x, p.y, p.z}, {0, 1, 0}, {}, {u, v}};
        PackColor(x.color, c);
        dynVerts.push_back(x);
    };

    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps->enabled() || !ps->gameObject()->activeInHierarchy() || ps->particles().empty()) continue;
        if (!(cam.cullingMask & (1u << (ps->gameObject()->layer() & 31)))) continue;
        size_t first = dynVerts.size();
        const bool round = !ps->texture;  // the default puff
        bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
        // Local particles move with their object and need its matrix; world ones already hold
        // world positions.
        Matrix4x4 m = local ? WorldMatrix(ps->transform()) : Matrix4x4::identity();
        for (const auto& p : ps->particles()) {
            // 0 at birth, 1 at the end of its life. `size` below is half the width, hence the 0.5.
            // The fade is slow at first: half way through, alpha is still 1 - 0.25 = 0.75.
            float life = Mathf::Clamp01(p.age / p.lifetime);
            float size = p.size * Mathf::Lerp(1.f, ps->endSizeScale, life) * 0.5f;
            Color c = p.color;
            if (ps->fadeOut) c.a *= 1.f - life * life;
            Vector3 wp = local ? m.MultiplyPoint3x4(p.position) : p.position;
            if (ps->nearFade > 0.f) {
                // Rises from 0 at half of nearFade to 1 at nearFade: with 20, a particle 10 away
                // is gone, at 15 it has half its alpha and at 20 all of it. One that has faded out
                // is skipped, which saves filling the large area it would cover so near the
                // camera.
                c.a *= Mathf::Clamp01(((wp - camPos).magnitude() - ps->nearFade * 0.5f) / (ps->nearFade * 0.5f));
                if (c.a <= 0.f) continue;
            }
            // The square faces the camera: a is bottom left, b bottom right, cc top right and d
            // top left. The vertices below use v = 0 for the top.
            Vector3 a = wp - right * size - up * size, b = wp + right * size - up * size;
            Vector3 cc = wp + right * size + up * size, d = wp - right * size + up * size;
            bool stretched = false;
            if (ps->velocityStretch > 0.f) {
                // A streak along the motion the camera sees, as wide as the particle.
                Vector3 v = local ? m.MultiplyVector(p.velocity) : p.velocity;
                // Half the way covered in velocityStretch seconds, relative to
                // stretchFrameVelocity: a relative speed of 20 with a stretch of 0.1 gives 1, so
                // the streak is 2 long.
                Vector3 half = (v - ps->stretchFrameVelocity) * (ps->velocityStretch * 0.5f);
                Vector3 across = Vector3::Cross(half, wp - camPos);
                // Motion that is almost nil or straight along the line of sight leaves no
                // direction to lay the streak across, so the particle keeps its normal shape.
                if (across.sqrMagnitude() > 1e-8f && half.sqrMagnitude() > 1e-8f) {
                    across = across.normalized() * size;
                    a = wp - half - across;
                    b = wp - half + across;
                    cc = wp + half + across;
                    d = wp + half - across;
                    stretched = true;
                }
            }
            if (round && !stretched) {
                // A fan of eight triangles around the centre, 24 vertices in place of a square's
                // 6. The texture coordinates follow the square's mapping, v counted downwards, so
                // the puff looks the same.
                for (int k = 0; k < kPuffSides; ++k) {
                    const Vector2& p0 = kPuffOutline[k];
                    const Vector2& p1 = kPuffOutline[(k + 1) % kPuffSides];
                    vert(wp, c, 0.5f, 0.5f);
                    vert(wp + right * (p1.x * size) + up * (p1.y * size), c, 0.5f + 0.5f * p1.x, 0.5f - 0.5f * p1.y);
                    vert(wp + right * (p0.x * size) + up * (p0.y * size), c, 0.5f + 0.5f * p0.x, 0.5f - 0.5f * p0.y);
                }
                continue;
            }
            vert(a, c, 0, 1);
            vert(d, c, 0, 0);
            vert(cc, c, 1, 0);
            vert(a, c, 0, 1);
            vert(cc, c, 1, 0);
            vert(b, c, 1, 1);
        }
        stats.particles += ps->particleCount();
        GLuint tex = ps->texture ? Upload(ps->texture) : puff;
        ranges.push_back({first, dynVerts.size() - first, ps->additive, true, tex});
    }

    // Shadows lie on the ground: a soft patch turned with the object's heading, a hair above
    // the surface so that it never fights with it.
    for (BlobShadow* bs : BlobShadow::all()) {
        if (!bs->enabled() || !bs->gameObject()->activeInHierarchy()) continue;
        Vector3 c;
        float strength = 0;
        if (!bs->Placement(c, strength)) continue;
        Vector3 f = bs->transform()->forward();
        Vector3 along = Vector3{f.x, 0, f.z}.normalized();
        // An object pointing straight up or down has no heading on the ground; the patch then lies
        // along the world's forward axis.
        if (along.sqrMagnitude() < 1e-6f) along = Vector3::forward();
        Vector3 across = Vector3::Cross(Vector3::up(), along);
        // Depth precision falls with distance, so the lift grows: 0.05 close by, 0.05 + 0.5 = 0.55
        // at 1000 away.
        float lift = 0.05f + 0.0005f * (c - camPos).magnitude();
        c.y += lift;
        Vector3 hx = across * (bs->size.x * 0.5f), hz = along * (bs->size.y * 0.5f);
        Color col = bs->material ? bs->material->color : Color(0, 0, 0, 0.45f);
        col.a *= strength;
        size_t first = dynVerts.size();
        vert(c - hx - hz, col, 0, 1);
        vert(c - hx + hz, col, 0, 0);
        vert(c + hx + hz, col, 1, 0);
        vert(c - hx - hz, col, 0, 1);
        vert(c + hx + hz, col, 1, 0);
        vert(c + hx - hz, col, 1, 1);
        GLuint tex = bs->material && bs->material->mainTexture ? Upload(bs->material->mainTexture) : puff;
        ranges.push_back({first, dynVerts.size() - first, false, true, tex});
    }

    // Lights: world size, but never smaller than a few pixels, so a runway's edge lights stay
    // visible from the far end of an approach.
    const float pixelAngle = 2.f * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f) /
                             std::max(static_cast<float>(h) * cam.rect.height, 1.f);
    for (LightSprites* ls : LightSprites::all()) {
        if (!ls->enabled() || !ls->gameObject()->activeInHierarchy() || ls->positions.empty()) continue;
        if (!(cam.cullingMask & (1u << (ls->gameObject()->layer() & 31)))) continue;
        size_t first = dynVerts.size();
        Matrix4x4 m = ls->useWorldSpace ? Matrix4x4::identity() : WorldMatrix(ls->transform());
        Vector3 fwd = cam.transform()->forward();
        for (const Vector3& lp : ls->positions) {
            Vector3 wp = ls->useWorldSpace ? lp : m.MultiplyPoint3x4(lp);
            // Depth along the view axis, which is what perspective shrinks by. Lights up to the
            // near plane or behind the camera are dropped; behind it the depth would be negative.
            float depth = Vector3::Dot(wp - camPos, fwd);
            if (depth <= cam.nearClipPlane) continue;
            // pixelAngle is the size of a pixel at depth 1, so times the depth it is the size
            // there. 60 degrees over 720 rows gives 2 * 0.577 / 720 = 0.0016; at depth 1000 that
            // is 1.6 units, and a minPixels of 3 makes the light at least 4.8 wide.
            float half = std::max(ls->size, depth * pixelAngle * ls->minPixels) * 0.5f;
            Vector3 a = wp - right * half - up * half, b = wp + right * half - up * half;
            Vector3 cc = wp + right * half + up * half, d = wp - right * half + up * half;
            vert(a, ls->color, 0, 1);
            vert(d, ls->color, 0, 0);
            vert(cc, ls->color, 1, 0);
            vert(a, ls->color, 0, 1);
            vert(cc, ls->color, 1, 0);
            vert(b, ls->color, 1, 1);
        }
        if (dynVerts.size() == first) continue;
        GLuint tex = ls->texture ? Upload(ls->texture) : puff;
        ranges.push_back({first, dynVerts.size() - first, true, true, tex});
    }

    // Turns a line of points into a ribbon that faces the camera. At each point the side vector is
    // perpendicular both to the line and to the direction of the camera. The line's direction
    // comes from the neighbours before and after, so adjoining pieces share their edge; an end
    // point has just one neighbour. n points give n - 1 quads.
    auto strip = [&](const std::vector<Vector3>& pts, const std::vector<float>& widths,
                     const std::vector<Color>& colors, bool additive) {
        if (pts.size() < 2) return;
        size_t first = dynVerts.size();
        std::vector<Vector3> left(pts.size()), rightSide(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector3 t = (i + 1 < pts.size() ? pts[i + 1] : pts[i]) - (i > 0 ? pts[i - 1] : pts[i]);
            Vector3 toCam = camPos - pts[i];
            Vector3 side = Vector3::Cross(t, toCam).normalized() * (widths[i] * 0.5f);
            left[i] = pts[i] - side;
            rightSide[i] = pts[i] + side;
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            vert(left[i], colors[i], 0, 0);
            vert(rightSide[i], colors[i], 0, 0);
            vert(rightSide[i + 1], colors[i + 1], 0, 0);
            vert(left[i], colors[i], 0, 0);
            vert(rightSide[i + 1], colors[i + 1], 0, 0);
            vert(left[i + 1], colors[i + 1], 0, 0);
        }
        ranges.push_back({first, dynVerts.size() - first, additive, false, 0});
    };

    for (LineRenderer* lr : LineRenderer::all()) {
        if (!lr->enabled() || !lr->gameObject()->activeInHierarchy()) continue;
        auto pts = lr->WorldPositions();
        if (pts.size() < 2) continue;
        std::vector<float> widths(pts.size());
        std::vector<Color> colors(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            // 0 at the first point and 1 at the last, by number of points and not by length. The
            // check for two points above keeps the divisor at 1 or more.
            float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            widths[i] = Mathf::Lerp(lr->startWidth, lr->endWidth, t) * lr->widthMultiplier;
            colors[i] = lr->colorGradient.Evaluate(t);
        }
        strip(pts, widths, colors, lr->additive);
    }
    float now = Time::time();
    for (TrailRenderer* tr : TrailRenderer::all()) {
        if (!tr->enabled() || !tr->gameObject()->activeInHierarchy()) continue;
        const auto& tp = tr->points();
        if (tp.empty()) continue;
        // Newest first: t = 0 at the object, 1 at the end of the trail's life.
        std::vector<Vector3> pts;
        std::vector<float> widths;
        std::vector<Color> colors;
        auto add = [&](const Vector3& p, float age) {
            // A trail time of 0 would divide by zero; its points take the look of the trail's end.
            float t = tr->time > 0 ? Mathf::Clamp01(age / tr->time) : 1.f;
            pts.push_back(p);
            widths.push_back(Mathf::Lerp(tr->startWidth, tr->endWidth, t) * tr->widthMultiplier);
            colors.push_back(tr->colorGradient.Evaluate(t));
        };
        // The object's present position comes first, so the trail reaches the object even between
        // two recorded points.
        if (tr->emitting) add(tr->transform()->position(), 0.f);
        // Backwards over the recorded points. The test comes before the decrement, so the body
        // sees size - 1 down to 0 with an unsigned counter.
        for (size_t i = tp.size(); i-- > 0;) add(tp[i].position, now - tp[i].born);
        strip(pts, widths, colors, tr->additive);
    }
    if (ranges.empty()) return;

    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    // New storage on each call lets the driver keep the old data for draws still under way instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVerts.size() * sizeof(Vertex3D)),
                 dynVerts.data(), GL_STREAM_DRAW);
    // Streaks and ribbons can turn either side to the camera, and culling would drop some of them.
    glDisable(GL_CULL_FACE);
    Material unlit;
    unlit.unlit = true;
    for (Program* p : {&meshTextured, &meshPlain}) {
        glUseProgram(p->id);
        SetDrawUniforms(*p, viewProj, Matrix4x4::identity(), &unlit);
        p->lastMaterial = nullptr;  // the stand-in material is gone after this pass
    }
    for (const Range& r : ranges) {
        Program& p = r.textured ? meshTextured : meshPlain;
        glUseProgram(p.id);
        if (r.textured) glBindTexture(GL_TEXTURE_2D, r.tex);
        // Additive light only brightens what is there, so such shapes look the same in whatever
        // order they are drawn among themselves.
        if (r.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        stats.drawCalls++;
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
}

// Drops first, then blur, so the kept history already has the drops in it. Both draw the triangle
// of kPostVS, which winds counterclockwise; front faces here are clockwise, so culling has to be
// off.
void GLBackend::State::ApplyLensEffects(Camera& cam, int vx, int vy, int vw, int vh) {
    auto* blur = cam.GetComponent<MotionBlur>();
    auto* dropFx = cam.GetComponent<WaterDropEffect>();
    bool blurOn = blur && blur->enabled() && blur->amount > 0.001f;
    bool dropsOn = dropFx && dropFx->enabled() && dropFx->Distortion > 0.001f;
    // Otherwise a picture from long ago would show through for a moment when the blur comes back
    // on.
    if (!blurOn) historyValid = false;
    if (!blurOn && !dropsOn) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glViewport(vx, vy, vw, vh);
    if (dropsOn) {
        // Reading a texture while drawing into it is undefined in GL, so the shader works from a
        // copy.
        CopyTargetTo(copy);
        glUseProgram(drops.id);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, dropTex);
        // Unit 0 is made active again because the rest of the drawing binds its textures without
        // choosing a unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, copy.color);
        glUniform1f(drops.loc("uStrength"), dropFx->Strength());
        float aspect = vh > 0 ? static_cast<float>(vw) / static_cast<float>(vh) : 1.f;
        // Scaling x by the aspect ratio keeps the drops round: at 16:9 the map repeats 2.67 times
        // across and 1.5 times down.
        glUniform2f(drops.loc("uDropScale"), 1.5f * aspect, 1.5f);
        // The map repeats after 1, so wrapping there causes no jump, and the offset stays small
        // enough to be precise in a long game.
        glUniform1f(drops.loc("uFlow"), Mathf::Repeat(Time::time() * dropFx->flowSpeed, 1.f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    if (blurOn) {
        if (historyValid) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glUseProgram(blend.id);
            glBindTexture(GL_TEXTURE_2D, history.color);
            // The history is copied after this blend, so older frames fade out step by step: at
            // 0.5 the last frame counts a half, the one before a quarter of the mix. The cap of
            // 0.92 always lets at least 8% of the new frame in.
            glUniform1f(blend.loc("uAlpha"), Mathf::Clamp(blur->amount, 0.f, 0.92f));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_BLEND);
        }
        CopyTargetTo(history);
        historyValid = history.fbo != 0;
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Puts all batches into one buffer and draws them in the order given, with `first` moving along by
// each batch's vertices. Later batches cover earlier ones, as there is no depth test.
void GLBackend::State::DrawOverlay(const std::vector<DrawBatch2D>& batches) {
    if (batches.empty()) return;
    uiVerts.clear();
    for (const auto& b : batches)
        for (const auto& v : b.triangles) {
            VertexUI u{{v.x, v.y}, {v.u, v.v}, {}};
            PackColor(u.color, v.color);
            uiVerts.push_back(u);
        }
    if (uiVerts.empty()) return;
    // Overlays span the whole screen, while the last camera has left its own viewport set.
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui.id);
    glUniform2f(ui.loc("uScreen"), static_cast<float>(w), static_cast<float>(h));
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts.size() * sizeof(VertexUI)),
                 uiVerts.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    size_t first = 0;
    for (const auto& b : batches) {
        size_t n = b.triangles.size();
        if (n == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture ? Upload(b.texture) : white);
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rects come from the top left; GL counts from the bottom.
            int sx = static_cast<int>(std::floor(b.clipRect.x));
            // On a screen 720 high, a clip rect at y = 10 with height 100 starts at 720 - 10 - 100
            // = 610 from the bottom.
            int sy = static_cast<int>(std::floor(h - b.clipRect.y - b.clipRect.height));
            // GL rejects a negative size, so an inverted rect becomes an empty one and its batch
            // draws nothing.
            glScissor(sx, sy, std::max(0, static_cast<int>(std::ceil(b.clipRect.width))),
                      std::max(0, static_cast<int>(std::ceil(b.clipRect.height))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(n));
        first += n;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Draws one frame: cameras into the multisampled or plain target, the resolve, then flashes,
// interface and read-out on the resolved picture. It draws into the back buffer or the offscreen
// target and does not swap.
void GLBackend::Render(const std::vector<DrawBatch2D>& overlay, bool showFps, float fps,
                       RenderStats& stats) {
    State& s = *s_;
    if (s.w <= 0 || s.h <= 0) return;
    if (++s.frame % 120 == 0) s.Sweep();
    // Has to come before the bind below: it decides what target() names, and making a target
    // leaves framebuffer 0 bound.
    s.BeginMultisample();
    glBindFramebuffer(GL_FRAMEBUFFER, s.target());
    glViewport(0, 0, s.w, s.h);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);  // our front faces wind clockwise, in a left-handed world
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy()) cams.push_back(c);
    // Stable, so cameras of equal depth keep their order in allCameras and do not swap places from
    // frame to frame.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Whatever no camera covers stays black rather than showing last frame's leftovers.
    bool coversScreen = false;
    // Cameras that clear only depth or nothing keep the old colour and do not count. One camera
    // has to cover the screen alone: two halves side by side still bring the black clear, which
    // costs a little and changes nothing in the picture.
    for (Camera* c : cams)
        if (c->rect.x <= 0 && c->rect.y <= 0 && c->rect.x + c->rect.width >= 1 &&
            c->rect.y + c->rect.height >= 1 && c->clearFlags != CameraClearFlags::Nothing &&
            c->clearFlags != CameraClearFlags::Depth)
            coversScreen = true;
    if (!coversScreen) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cams) s.RenderCamera(*c, stats);
    s.EndMultisample();

    // Flashes cover the world but not the interface; then the interface; then the read-out.
    std::vector<DrawBatch2D> flashes;
    for (ScreenFlash* f : ScreenFlash::all()) {
        if (!f->enabled() || !f->gameObject()->activeInHierarchy() || f->alpha <= 0.f) continue;
        DrawBatch2D b;
        Color c = f->color;
        // The flash's own alpha, held to 0..1, scales the alpha of its colour: 0.5 with a colour
        // alpha of 0.8 gives 0.4.
        c.a = Mathf::Clamp01(f->alpha) * c.a;
        float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
        Vertex2D tl{0, 0, 0, 0, c}, tr{W, 0, 0, 0, c}, bl{0, H, 0, 0, c}, br{W, H, 0, 0, c};
        b.triangles = {tl, tr, br, tl, br, bl};
        flashes.push_back(std::move(b));
    }
    s.DrawOverlay(flashes);
    s.DrawOverlay(overlay);
    if (showFps) {
        std::vector<DrawBatch2D> fpsList(1);
        char text[32];
        std::snprintf(text, sizeof text, "%.0f FPS", static_cast<double>(fps));
        // One cell is a 240th of the screen height, at least 2 pixels: 3 at 720. "60 FPS" has 6
        // characters, so the box is (6 * 4 + 1) * 3 = 75 wide and 7 * 3 = 21 high: five rows of
        // text and a margin of one cell all round.
        float px = std::max(2.f, std::round(s.h / 240.f));
        float wText = (static_cast<float>(std::strlen(text)) * 4.f + 1.f) * px;
        Color bg{0, 0, 0, 0.45f};
        Vertex2D tl{4, 4, 0, 0, bg}, tr{4 + wText, 4, 0, 0, bg};
        Vertex2D bl{4, 4 + 7 * px, 0, 0, bg}, br{4 + wText, 4 + 7 * px, 0, 0, bg};
        fpsList[0].triangles = {tl, tr, br, tl, br, bl};
        AddText(fpsList[0], text, 4 + px, 4 + px, px, Color(0.6f, 1.f, 0.4f, 1.f));
        s.DrawOverlay(fpsList);
    }
    glBindVertexArray(0);
}

// Copies the current frame into `out`, top row first. A window's back buffer is undefined after a
// swap, so this has to come between Render and the swap.
bool GLBackend::Read(Image& out) {
    State& s = *s_;
    if (s.w <= 0 || s.h <= 0) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.target());
    if (!s.offscreen) glReadBuffer(GL_BACK);
    // Clears old errors, so the result at the end tells only about this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(static_cast<size_t>(s.w) * s.h * 4);
    glReadPixels(0, 0, s.w, s.h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, s.target());
    out.width = s.w;
    out.height = s.h;
    out.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(s.w) * 4;
    // GL delivers the bottom row first; the copy turns the picture over, so row 0 of `out` is row
    // h - 1 of `raw`.
    for (int y = 0; y < s.h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(s.h - 1 - y) * row], row);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // a screenshot is opaque
    return glGetError() == GL_NO_ERROR;
}

bool GLBackend::BuiltForGLES() {
#ifdef CONTRAIL_GLES
    return true;
#else
    return false;
#endif
}

// Compiles and links the same eight programs as Init, with the prelude asked for, and throws them
// away. A program added to Init needs its line here too. It works on the current GL context and
// leaves the backend's own state alone.
bool GLBackend::CompileEverything(bool es) {
    const char* prelude = es ? kEsPrelude : kDesktopPrelude;
    struct Source {
        const char* vs;
        const char* fs;
        const char* defines;
    } sources[] = {
        {kMeshVS, kMeshFS, ""},
        {kMeshVS, kMeshFS, "#define TEXTURED 1\n"},
        {kMeshVS, kMeshFS, "#define PIXEL_FOG 1\n"},
        {kMeshVS, kMeshFS, "#define TEXTURED 1\n#define PIXEL_FOG 1\n"},
        {kSkyVS, kSkyFS, ""},
        {kUiVS, kUiFS, ""},
        {kPostVS, kBlendFS, ""},
        {kPostVS, kDropsFS, ""},
    };
    bool ok = true;
    for (const Source& src : sources) {
        Program p;
        // Build stands before `&& ok`, so the remaining sources are still built and logged after a
        // failure.
        ok = p.Build(src.vs, src.fs, src.defines, prelude) && ok;
        p.Release();
    }
    return ok;
}

// Waits until the GPU has carried out all commands, whereas Flush only sends them on their way and
// returns.
void GLBackend::Finish() { glFinish(); }
void GLBackend::Flush() { glFlush(); }

}  // namespace engine
