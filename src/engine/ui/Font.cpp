#include "engine/ui/Font.h"

#include "engine/platform/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace engine::ui {

// Info points into Data, so Data must not be resized or released once stbtt_InitFont has run.
struct Font::Face {
    std::vector<unsigned char> Data;
    stbtt_fontinfo Info{};
    float Scale = 1;
};

namespace {

const char* const RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<int> BakedCodepoints()
{
    // 95 ASCII, 96 Latin-1 and 19 listed symbols make 210 codepoints per face. The gap from 127 to
    // 159 holds control codes.
    std::vector<int> cps;
    for (int c = 32; c < 127; ++c)
        cps.push_back(c);
    for (int c = 160; c < 256; ++c)
        cps.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                  0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2714, 0x2715, 0x2716})
        cps.push_back(c);
    return cps;
}


} // namespace

namespace {

bool ReadFace(const std::string& path, Font::Face& face)
{
    // Opened at the end so that tellg gives the file size; the read then needs the seek back to 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    face.Data.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(face.Data.data()), size))
        return false;
    // A negative offset means the data is not a font stb_truetype recognises.
    const int offset = stbtt_GetFontOffsetForIndex(face.Data.data(), 0);
    return offset >= 0 && stbtt_InitFont(&face.Info, face.Data.data(), offset) != 0;
}

} // namespace

const Font& Font::Default()
{
    // Loaded once, on first use, so later changes to the environment variable have no effect. The
    // variable replaces both paths, which makes bold text use the same file.
    static const std::unique_ptr<Font> font = [] {
        std::string regular = RegularPath, bold = BoldPath;
        if (const char* env = std::getenv("VELMORA_FONT"))
            regular = env, bold = env;
        return Load(regular, bold, 64);
    }();
    return *font;
}

std::unique_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath, float bakeSize)
{
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<Font> font(new Font());
    font->_bakeSize = bakeSize;
    // Fallback metrics, so that text still measures without a font file.
    font->_ascent = bakeSize * 0.76f;
    font->_descent = -bakeSize * 0.24f;
    font->_lineGap = 0;
    // At a bake size of 64 this gives an ascent of 48.64, a descent of -15.36 (64 in all) and 35.2
    // per character.
    font->_missing.Advance = bakeSize * 0.55f;

    auto regular = std::make_unique<Face>();
    if (!ReadFace(regularPath, *regular)) {
        Log::Errorf("{}: cannot read the font; UI text will measure but not draw", regularPath);
        return font;
    }
    auto bold = std::make_unique<Face>();
    if (!ReadFace(boldPath, *bold)) {
        // Equal paths mean that one file was meant for both faces, so a missing bold face is not
        // worth a second message.
        if (boldPath != regularPath)
            Log::Warningf("{}: cannot read the bold font; bold text uses the regular face", boldPath);
        bold.reset();
    }
    font->_regular = std::move(regular);
    font->_bold = std::move(bold);
    // If this fails the glyph tables stay empty, so each lookup returns _missing, while the line
    // metrics are already those of the face.
    font->_loaded = font->Bake(*font->_regular, font->_bold.get());
    if (!font->_loaded)
        Log::Errorf("{}: the font did not fit its atlas; UI text will not draw", regularPath);
    return font;
}

// Defined here because destroying the unique_ptr members needs the complete Face type, which the
// header lacks.
Font::~Font() = default;

// Glyphs are placed on shelves, tallest first, with a gap of Padding pixels so that
// filtering never reads a neighbour.
bool Font::Bake(Face& regular, Face* bold)
{
    constexpr int Padding = 2, Width = 1024, MaxHeight = 4096;
    // Scales font units so that ascent minus descent equals the bake size. Line metrics come from
    // the regular face alone, so bold text does not change the line height.
    regular.Scale = stbtt_ScaleForPixelHeight(&regular.Info, _bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&regular.Info, &ascent, &descent, &gap);
    _ascent = ascent * regular.Scale;
    _descent = descent * regular.Scale;
    _lineGap = gap * regular.Scale;
    if (bold)
        bold->Scale = stbtt_ScaleForPixelHeight(&bold->Info, _bakeSize);

    struct Box {
        int Face, Codepoint, Glyph, X0, Y0, W, H;
        float Advance;
    };
    std::vector<Box> boxes;
    const std::vector<int> codepoints = BakedCodepoints();
    const Face* faces[2] = {&regular, bold};
    for (int f = 0; f < 2; ++f) {
        if (!faces[f])
            continue;
        const stbtt_fontinfo& info = faces[f]->Info;
        const float scale = faces[f]->Scale;
        for (int codepoint : codepoints) {
            // A codepoint the face lacks yields glyph 0, so the font's own missing-glyph shape is
            // baked for it and HasGlyph still reports it.
            const int glyph = stbtt_FindGlyphIndex(&info, codepoint);
            int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
            stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            boxes.push_back({f, codepoint, glyph, x0, y0, x1 - x0, y1 - y0, advance * scale});
        }
    }
    // Indices are sorted instead of boxes, so at[i] keeps matching boxes[i].
    std::vector<size_t> order(boxes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].H > boxes[b].H; });
    std::vector<std::pair<int, int>> at(boxes.size()); // top-left corner of each box
    int x = Padding, y = Padding, shelf = 0;
    for (size_t i : order) {
        const Box& box = boxes[i];
        if (box.W <= 0 || box.H <= 0)
            continue; // a space: nothing to draw
        // At x = 1000 a box 30 wide would need 1032 of 1024 pixels, so it starts a new shelf at x
        // = 2, below the tallest box of the old one.
        if (x + box.W + Padding > Width) {
            x = Padding;
            y += shelf + Padding;
            shelf = 0;
        }
        // Gives up before the glyph tables are touched.
        if (box.W + 2 * Padding > Width || y + box.H + Padding > MaxHeight)
            return false;
        at[i] = {x, y};
        x += box.W + Padding;
        shelf = std::max(shelf, box.H);
    }
    _atlasWidth = Width;
    _atlasHeight = 1024;
    // A used height of 1300 gives an atlas 2048 high. The check above keeps the used height within
    // 4096, so doubling stops there at the latest.
    while (_atlasHeight < y + shelf + Padding)
        _atlasHeight *= 2;

    for (int f = 0; f < 2; ++f)
        _glyphs[f].clear();
    _placed.clear();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        // Boxes without pixels were never placed and keep the corner 0, 0; their quad is empty but
        // their advance still counts.
        const auto [left, top] = at[i];
        FontGlyph g;
        // Atlas rows run downwards, so the bottom edge has the larger v: top 2 and height 40 in a
        // 1024 atlas give 42/1024 for UvMin and 2/1024 for UvMax.
        g.UvMin = {float(left) / _atlasWidth, float(top + box.H) / _atlasHeight};
        g.UvMax = {float(left + box.W) / _atlasWidth, float(top) / _atlasHeight};
        // The stb box has y down from the baseline. Y0 = -30 with H = 44 ends 14 pixels below it,
        // so the offset is -14.
        g.Offset = {float(box.X0), -float(box.Y0 + box.H)};
        g.Size = {float(box.W), float(box.H)};
        g.Advance = box.Advance;
        _glyphs[box.Face].emplace(char32_t(box.Codepoint), g);
        if (box.W > 0 && box.H > 0)
            _placed.push_back({faces[box.Face], box.Glyph, left, top, box.W, box.H});
    }
    const auto q = _glyphs[0].find(U'?');
    if (q != _glyphs[0].end())
        _missing = q->second;
    return true;
}

const std::vector<uint8_t>& Font::AtlasPixels() const
{
    // Makes the lazy drawing happen once even with several threads calling this const method.
    // Without a successful bake the atlas size is 0 and the result is empty.
    std::call_once(_drawn, [this] {
        _atlas.assign(size_t(_atlasWidth) * size_t(_atlasHeight), 0);
        for (const Placed& p : _placed)
            stbtt_MakeGlyphBitmap(&p.From->Info, _atlas.data() + size_t(p.Y) * _atlasWidth + p.X, p.Width, p.Height,
                                  _atlasWidth, p.From->Scale, p.From->Scale, p.Glyph);
    });
    return _atlas;
}

const FontGlyph& Font::Glyph(char32_t codepoint, bool bold) const
{
    // Without a bold face, bold text takes the regular glyphs; Kerning makes the same choice so
    // that advances and kerning agree.
    const auto& table = _glyphs[bold && !_glyphs[1].empty() ? 1 : 0];
    const auto it = table.find(codepoint);
    return it != table.end() ? it->second : _missing;
}

bool Font::HasGlyph(char32_t codepoint) const
{
    return _glyphs[0].count(codepoint) != 0;
}

float Font::Kerning(char32_t left, char32_t right, bool bold) const
{
    const Face* face = bold && _bold ? _bold.get() : _regular.get();
    if (!_loaded || !face)
        return 0;
    return stbtt_GetCodepointKernAdvance(&face->Info, int(left), int(right)) * face->Scale;
}

} // namespace engine::ui
