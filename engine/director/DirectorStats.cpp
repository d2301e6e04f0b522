// The frame-rate readout: digits from a 3 x 5 cell font drawn as flat quads, so it needs no
// font file or texture.
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/director/Director.h"

namespace engine {

namespace {
// Rows top to bottom, 3 bits each (bit 2 = left column).
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr float kCell = 3.f;  // design points per font cell

void addQuad(std::vector<Vertex>& v, std::vector<uint16_t>& idx, float x, float y, float w, float h, Color4B c) {
    auto base = uint16_t(v.size());
    v.push_back({{x, y}, c, {0.f, 1.f}});
    v.push_back({{x + w, y}, c, {1.f, 1.f}});
    v.push_back({{x + w, y + h}, c, {1.f, 0.f}});
    v.push_back({{x, y + h}, c, {0.f, 0.f}});
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) idx.push_back(uint16_t(base + i));
}
}  // namespace

void Director::drawStats(Renderer& renderer) {
    static std::vector<Vertex> vertices;
    static std::vector<uint16_t> indices;
    vertices.clear();
    indices.clear();
    int fps = statsAverageDt_ > 0.f ? int(std::lround(1.f / statsAverageDt_)) : 0;
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d", fps);
    Vec2 origin = getVisibleOrigin() + Vec2(4.f, 4.f);
    float advance = 4.f * kCell;
    addQuad(vertices, indices, origin.x - kCell, origin.y - kCell, float(n) * advance + kCell, 7.f * kCell,
            Color4B(0, 0, 0, 160));
    for (int i = 0; i < n; ++i) {
        const uint8_t* rows = kDigits[text[i] - '0'];
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (rows[r] & (4 >> col))
                    addQuad(vertices, indices, origin.x + float(i) * advance + float(col) * kCell,
                            origin.y + float(4 - r) * kCell, kCell, kCell, Color4B(255, 255, 255, 255));
    }
    renderer.drawTriangles(nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

}  // namespace engine
