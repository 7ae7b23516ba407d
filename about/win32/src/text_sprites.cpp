// Printed lines kept as ready images.
#include "text_sprites.h"

#include <algorithm>

#include "gdi.h"
#include "wide_text.h"

namespace aboutwin {

namespace {

// Longer lines are printed directly: their image would cost more memory than
// drawing them saves, and such lines are rare.
constexpr std::size_t kMaxSpriteText = 1024;
constexpr int kMaxSpriteWidth = 4096;

TextSprite Render(HFONT hfont, int lineHeight, const std::string& text, about::TextEncoding encoding) {
    TextSprite sprite;
    HDC screen = GetDC(nullptr);
    HDC measure = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(measure, hfont);
    SIZE size{};
    const std::wstring wide = LineText(measure, text, encoding);
    GetTextExtentPoint32W(measure, wide.data(), static_cast<int>(wide.size()), &size);
    SelectObject(measure, old);
    DeleteDC(measure);

    // Italic and some faces reach past their advance; leave room either side.
    const int margin = lineHeight;
    const int w = size.cx + 2 * margin;
    const int h = std::max<int>(lineHeight, size.cy) + margin;
    Image canvas;
    if (w <= 0 || h <= 0 || w > kMaxSpriteWidth + 2 * margin || !canvas.Create(w, h, RGB(0, 0, 0))) {
        sprite.kept = false;
        return sprite;
    }
    canvas.Select(hfont);
    SetTextColor(canvas.Dc(), RGB(255, 255, 255));
    TextOutW(canvas.Dc(), margin, 0, wide.data(), static_cast<int>(wide.size()));
    const uint32_t* px = canvas.Bits();

    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return sprite; // nothing visible: spaces only
    sprite.left = x0 - margin;
    sprite.top = y0;
    sprite.width = x1 - x0 + 1;
    sprite.height = y1 - y0 + 1;
    sprite.coverage.resize(static_cast<std::size_t>(sprite.width) * sprite.height * 3);
    std::size_t i = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint32_t c = px[static_cast<std::size_t>(y) * w + x];
            sprite.coverage[i++] = static_cast<uint8_t>(c & 0xFF);
            sprite.coverage[i++] = static_cast<uint8_t>((c >> 8) & 0xFF);
            sprite.coverage[i++] = static_cast<uint8_t>((c >> 16) & 0xFF);
        }
    return sprite;
}

inline uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a) {
    return (dst * (255 - a) + src * a + 127) / 255;
}

} // namespace

const TextSprite* TextSprites::Get(const about::SurfaceFont& font, HFONT hfont, int lineHeight,
                                   const std::string& text) {
    if (text.size() > kMaxSpriteText || !hfont) return nullptr;
    auto key = std::make_pair(font, text);
    auto it = sprites_.find(key);
    if (it == sprites_.end()) it = sprites_.emplace(std::move(key), Render(hfont, lineHeight, text, font.Encoding)).first;
    return it->second.kept ? &it->second : nullptr;
}

void TextSprites::Blend(const TextSprite& sprite, uint32_t color, int x, int y, uint32_t* bits,
                        int width, int height) {
    const uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    const int left = x + sprite.left, top = y + sprite.top;
    const int cx0 = std::max(0, -left), cx1 = std::min(sprite.width, width - left);
    const int cy0 = std::max(0, -top), cy1 = std::min(sprite.height, height - top);
    for (int sy = cy0; sy < cy1; ++sy) {
        uint32_t* row = bits + static_cast<std::size_t>(top + sy) * width + left;
        const uint8_t* cov = sprite.coverage.data() + (static_cast<std::size_t>(sy) * sprite.width + cx0) * 3;
        for (int sx = cx0; sx < cx1; ++sx, cov += 3) {
            if ((cov[0] | cov[1] | cov[2]) == 0) continue;
            const uint32_t d = row[sx];
            row[sx] = (Mix(d >> 16 & 0xFF, r, cov[2]) << 16) | (Mix(d >> 8 & 0xFF, g, cov[1]) << 8) |
                      Mix(d & 0xFF, b, cov[0]);
        }
    }
}

} // namespace aboutwin
