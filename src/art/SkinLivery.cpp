/*
 * Keeps the table of skins and lays a skin's four colours over an aircraft's style. A skin's id is
 * also its index in the table, and the lookup relies on that. Painting with an id that matches no
 * skin leaves the style as given, just as the factory skin does.
 */
#include "art/SkinLivery.h"

#include "progress/DirectPrefs.h"

namespace contrail::art {

using engine::Color;

namespace {

SkinLivery Livery(int id, const char* zh, const char* en, int price, uint32_t body, uint32_t wing,
                  uint32_t accent, uint32_t stripe) {
    return SkinLivery{id, zh, en, price, false, Color::FromHex(body), Color::FromHex(wing),
                      Color::FromHex(accent), Color::FromHex(stripe)};
}

}  // namespace

const std::vector<SkinLivery>& SkinLiveries() {
    static const std::vector<SkinLivery> all = [] {
        std::vector<SkinLivery> v;
        SkinLivery factory;
        factory.zh = "出厂涂装";
        factory.en = "Factory";
        factory.factory = true;
        // Must stay first, as its id is the default 0. Its colours are left unset because painting
        // skips a factory entry.
        v.push_back(factory);
        // Prices climb with how far a scheme stands out from the factory paint.
        v.push_back(Livery(1, "极地白", "Arctic", 800, 0xEEF4FA, 0xEEF4FA, 0x1E88E5, 0x90CAF9));
        v.push_back(Livery(2, "朝阳橙", "Sunburst", 1500, 0xFFC93C, 0xFFC93C, 0xE8590C, 0xC92A2A));
        v.push_back(Livery(3, "赛车红", "Racing Red", 2500, 0xD62828, 0xF5F5F0, 0x1B1B1E, 0xF5F5F0));
        v.push_back(Livery(4, "暗夜金鹰", "Night Hawk", 4000, 0x1E2229, 0x2A2F38, 0xFFC83D, 0xFFC83D));
        v.push_back(Livery(5, "海军蓝", "Navy", 6000, 0x1D3557, 0x274472, 0xF5F5F0, 0xFFD23F));
        v.push_back(Livery(6, "丛林迷彩", "Jungle", 9000, 0x556B2F, 0x6B7D3A, 0xC2A878, 0x3B4A21));
        v.push_back(Livery(7, "极光紫", "Aurora", 15000, 0x5B2A86, 0x5B2A86, 0x2EC4B6, 0xF72585));
        return v;
    }();
    return all;
}

// Add skins at the end with the next id, or ids and places part. The pointer stays good, as the
// table never changes once built.
const SkinLivery* FindSkinLivery(int id) {
    const auto& all = SkinLiveries();
    if (id < 0 || id >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(id)];
}

int SkinInUse() {
    const int id = DirectPrefs::GetCurrentSkin();
    return FindSkinLivery(id) ? id : 0;
}

// Start from the aircraft's own style when changing skins: the factory skin on an already painted
// copy leaves the old livery on it.
AircraftStyle Painted(const AircraftStyle& style, int id) {
    AircraftStyle out = style;
    const SkinLivery* l = FindSkinLivery(id);
    if (!l || l->factory) return out;
    out.body = l->body;
    out.wing = l->wing;
    out.accent = l->accent;
    out.stripe = l->stripe;
    return out;
}

AircraftStyle Painted(const AircraftStyle& style) {
    // Tested before the range check, so the marker is never looked up as an id.
    if (style.skin == kSkinInUse) return Painted(style, SkinInUse());
    if (style.skin >= 0) return Painted(style, style.skin);
    return style;
}

}  // namespace contrail::art
