#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Where phones and desktops keep fonts. The first match of the preferred names wins; any
// font at all is better than no text.
const char* const kPreferred[] = {"wqy-microhei.ttc",        "wqy-zenhei.ttc",
                                  "NotoSansCJK-Regular.ttc", "NotoSansSC-Regular.otf",
                                  "DroidSansFallback.ttf",   "DroidSansFallbackFull.ttf",
                                  "DejaVuSans.ttf"};

std::vector<fs::path> FontFolders() {
    std::vector<fs::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts"};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dirs.emplace_back(fs::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.emplace_back(fs::path(home) / ".local/share/fonts");
        dirs.emplace_back(fs::path(home) / ".fonts");
    }
    return dirs;
}

// The error code overload makes a missing or unreadable path count as no file instead of throwing.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string Search() {
    if (const char* env = std::getenv("CONTRAIL_FONT"); env && *env && IsFile(env)) return env;
    if (IsFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"))
        return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // One bucket per preferred name, best first, plus a last one for other fonts. Choosing after
    // the walk lets a better name in a later folder win: DroidSansFallback.ttf in /system/fonts
    // beats DejaVuSans.ttf in /usr/share/fonts.
    std::vector<fs::path> found[std::size(kPreferred) + 1];
    for (const auto& dir : FontFolders()) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        // The limit of 20000 entries counts per folder and keeps a huge tree from stalling the
        // first text.
        int visited = 0;
        for (auto it = fs::recursive_directory_iterator(
                 dir, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator() && visited < 20000;
             it.increment(ec), ++visited) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            std::string name = it->path().filename().string();
            bool matched = false;
            for (size_t i = 0; i < std::size(kPreferred); ++i)
                if (name == kPreferred[i]) {
                    found[i].push_back(it->path());
                    matched = true;
                }
            std::string ext = it->path().extension().string();
            if (!matched && (ext == ".ttf" || ext == ".ttc" || ext == ".otf"))
                found[std::size(kPreferred)].push_back(it->path());
        }
    }
    for (auto& list : found)
        if (!list.empty()) return list.front().string();
    return {};
}

// What a rendered text takes (its pixels may already have gone to the renderer).
size_t Bytes(const Texture2D& t) {
    return static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
}

struct CacheEntry {
    std::string key;
    std::shared_ptr<Texture2D> texture;
};

struct State {
    bool searched = false;
    bool ttfReady = false;
    bool warned = false;
    std::string path;
    std::map<int, TTF_Font*> fonts;  // key: style, one face each
    std::map<int, int> sizes;        // each face's current size
    std::map<int, FontMetrics> metrics;                  // key: size * 4 + style
    std::unordered_map<std::string, Vector2> measured;  // key: text, size, style
    std::list<CacheEntry> lru;       // front: most recent
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> index;
    size_t capacity = 256;
    // Texts no one shows any more (numbers that changed, a page that closed) are kept only up
    // to this many bytes of pixels, those least recently used going first: a read-out that
    // changes every frame would otherwise fill the cache with stale numbers, on the CPU and
    // again in the driver.
    size_t idleCapacity = 256 * 1024;

    void Trim() {
        while (lru.size() > capacity) {
            index.erase(lru.back().key);
            lru.pop_back();
        }
        size_t idle = 0;
        for (const CacheEntry& e : lru)
            if (e.texture.use_count() == 1) idle += Bytes(*e.texture);
        for (auto it = lru.end(); idle > idleCapacity && it != lru.begin();) {
            --it;
            if (it->texture.use_count() != 1) continue;
            idle -= Bytes(*it->texture);
            index.erase(it->key);
            it = lru.erase(it);
        }
    }

    void CloseFonts() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        sizes.clear();
        metrics.clear();
        measured.clear();
    }
    ~State() { CloseFonts(); }
};

/// The cache key of a text at a size and style, written into `buffer` (one buffer per cache,
/// kept between calls: no allocation per label per frame).
const std::string& CacheKey(std::string& buffer, std::string_view utf8, int pixelSize, bool bold, bool italic) {
    buffer.assign(utf8);
    buffer += '\x1f';
    buffer += std::to_string(pixelSize);
    buffer += bold ? 'b' : '-';
    buffer += italic ? 'i' : '-';
    return buffer;
}

State& S() {
    static State s;
    return s;
}

// The search runs once, and its failure is remembered through searched and an empty path. SetPath
// is what allows another search.
bool Ready() {
    State& s = S();
    if (!s.searched) {
        s.searched = true;
        if (s.path.empty()) s.path = Search();
        if (s.path.empty()) {
            Log::Error("no font file found: texts will not be drawn");
            return false;
        }
    }
    if (s.path.empty()) return false;
    if (!s.ttfReady) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            if (!s.warned)
                Log::Error(std::string("font engine failed to start: ") + TTF_GetError());
            s.warned = true;
            // With the path gone, later calls stop at the empty check above instead of starting
            // the library again.
            s.path.clear();
            return false;
        }
        s.ttfReady = true;
    }
    return true;
}

TTF_Font* Get(int pixelSize, bool bold, bool italic) {
    if (!Ready()) return nullptr;
    State& s = S();
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    // One open face per style, set to each size as it is asked for: a face per size would hold
    // the font's tables and hinting data a dozen times over (half a megabyte each for a CJK
    // font). Sizes change only where text is measured or drawn anew; both are cached.
    auto it = s.fonts.find(style);
    if (it == s.fonts.end()) {
        TTF_Font* f = TTF_OpenFontIndex(s.path.c_str(), pixelSize, 0);
        if (!f) {
            if (!s.warned) Log::Error("cannot open font " + s.path + ": " + TTF_GetError());
            s.warned = true;
        } else {
            TTF_SetFontStyle(f, style);
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        }
        it = s.fonts.emplace(style, f).first;
        s.sizes[style] = pixelSize;
    }
    TTF_Font* f = it->second;
    if (f && s.sizes[style] != pixelSize) {
        TTF_SetFontSize(f, pixelSize);
        s.sizes[style] = pixelSize;
    }
    return f;
}
}  // namespace

bool Font::Available() {
    return Get(16, false, false) != nullptr;
}

std::string Font::path() {
    Ready();
    return S().path;
}

void Font::SetPath(std::string file) {
    State& s = S();
    // Neither cache has the file in its key, so entries made with the old font would otherwise be
    // served for the new one.
    ClearCache();
    s.CloseFonts();
    s.path = std::move(file);
    s.searched = !s.path.empty();
    s.warned = false;
}

FontMetrics Font::Metrics(int pixelSize, bool bold, bool italic) {
    State& s = S();
    const int key = std::clamp(pixelSize, 1, 512) * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    if (auto it = s.metrics.find(key); it != s.metrics.end()) return it->second;
    FontMetrics m;
    if (TTF_Font* f = Get(pixelSize, bold, italic)) {
        m.height = TTF_FontHeight(f);
        m.ascent = TTF_FontAscent(f);
        m.lineSkip = TTF_FontLineSkip(f);
        s.metrics[key] = m;
    }
    return m;
}

Vector2 Font::Measure(std::string_view utf8, int pixelSize, bool bold, bool italic) {
    if (utf8.empty()) return {};
    State& st = S();
    static std::string buffer;
    const std::string& key = CacheKey(buffer, utf8, pixelSize, bold, italic);
    if (auto it = st.measured.find(key); it != st.measured.end()) return it->second;
    TTF_Font* f = Get(pixelSize, bold, italic);
    if (!f) return {};
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
    const Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    if (st.measured.size() >= 8192) st.measured.clear();
    st.measured.emplace(key, size);
    return size;
}

std::shared_ptr<Texture2D> Font::Render(std::string_view utf8, int pixelSize, bool bold,
                                        bool italic) {
    if (utf8.empty()) return nullptr;
    State& s = S();
    static std::string buffer;
    const std::string& key = CacheKey(buffer, utf8, pixelSize, bold, italic);
    if (auto it = s.index.find(key); it != s.index.end()) {
        s.lru.splice(s.lru.begin(), s.lru, it->second);
        return it->second->texture;
    }
    TTF_Font* f = Get(pixelSize, bold, italic);
    if (!f) return nullptr;
    std::string text(utf8);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    auto tex = Texture2D::Create(rgba->w, rgba->h, "text");
    SDL_LockSurface(rgba);
    auto& px = tex->pixels();
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4,
                    px.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * rgba->w * 4));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->MarkChanged();
    tex->releaseAfterUpload = true;

    s.lru.push_front({key, tex});
    s.index[key] = s.lru.begin();
    s.Trim();
    return tex;
}

size_t Font::cacheCapacity() {
    return S().capacity;
}
void Font::SetCacheCapacity(size_t n) {
    State& s = S();
    s.capacity = n > 0 ? n : 1;
    s.Trim();
}
size_t Font::idleCacheBytes() {
    return S().idleCapacity;
}
void Font::SetIdleCacheBytes(size_t bytes) {
    State& s = S();
    s.idleCapacity = bytes;
    s.Trim();
}
size_t Font::cacheSize() {
    return S().lru.size();
}
void Font::ClearCache() {
    S().lru.clear();
    S().index.clear();
}

}  // namespace engine
