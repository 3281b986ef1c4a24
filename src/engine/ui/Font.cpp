#include "engine/ui/Font.h"

#include "engine/platform/Log.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>

namespace engine::ui {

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
    const int offset = stbtt_GetFontOffsetForIndex(face.Data.data(), 0);
    return offset >= 0 && stbtt_InitFont(&face.Info, face.Data.data(), offset) != 0;
}

} // namespace

const Font& Font::Default()
{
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
    std::unique_ptr<Font> font(new Font());
    font->_bakeSize = bakeSize;
    // Fallback metrics, so that text still measures without a font file.
    font->_ascent = bakeSize * 0.76f;
    font->_descent = -bakeSize * 0.24f;
    font->_lineGap = 0;
    font->_missing.Advance = bakeSize * 0.55f;

    auto regular = std::make_unique<Face>();
    if (!ReadFace(regularPath, *regular)) {
        Log::Errorf("{}: cannot read the font; UI text will measure but not draw", regularPath);
        return font;
    }
    auto bold = std::make_unique<Face>();
    if (!ReadFace(boldPath, *bold)) {
        if (boldPath != regularPath)
            Log::Warningf("{}: cannot read the bold font; bold text uses the regular face", boldPath);
        bold.reset();
    }
    font->_regular = std::move(regular);
    font->_bold = std::move(bold);
    font->_loaded = font->Bake(*font->_regular, font->_bold.get());
    if (!font->_loaded)
        Log::Errorf("{}: the font did not fit its atlas; UI text will not draw", regularPath);
    return font;
}

Font::~Font() = default;

bool Font::Bake(Face& regular, Face* bold)
{
    regular.Scale = stbtt_ScaleForPixelHeight(&regular.Info, _bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&regular.Info, &ascent, &descent, &gap);
    _ascent = ascent * regular.Scale;
    _descent = descent * regular.Scale;
    _lineGap = gap * regular.Scale;
    if (bold)
        bold->Scale = stbtt_ScaleForPixelHeight(&bold->Info, _bakeSize);

    std::vector<int> codepoints = BakedCodepoints();
    const int count = int(codepoints.size());
    for (int height : {1024, 2048, 4096}) {
        _atlasWidth = 1024;
        _atlasHeight = height;
        _atlas.assign(size_t(_atlasWidth) * _atlasHeight, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, _atlas.data(), _atlasWidth, _atlasHeight, 0, 2, nullptr))
            return false;
        stbtt_PackSetOversampling(&pack, 1, 1);
        std::vector<stbtt_packedchar> packed[2];
        bool ok = true;
        Face* faces[2] = {&regular, bold};
        for (int f = 0; f < 2 && ok; ++f) {
            if (!faces[f])
                continue;
            packed[f].resize(count);
            stbtt_pack_range range{};
            range.font_size = _bakeSize;
            range.array_of_unicode_codepoints = codepoints.data();
            range.num_chars = count;
            range.chardata_for_range = packed[f].data();
            ok = stbtt_PackFontRanges(&pack, faces[f]->Data.data(), 0, &range, 1) != 0;
        }
        stbtt_PackEnd(&pack);
        if (!ok)
            continue;
        for (int f = 0; f < 2; ++f) {
            _glyphs[f].clear();
            if (packed[f].empty())
                continue;
            for (int i = 0; i < count; ++i) {
                const stbtt_packedchar& p = packed[f][i];
                FontGlyph g;
                g.UvMin = {float(p.x0) / _atlasWidth, float(p.y1) / _atlasHeight};
                g.UvMax = {float(p.x1) / _atlasWidth, float(p.y0) / _atlasHeight};
                g.Offset = {p.xoff, -p.yoff2};
                g.Size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
                g.Advance = p.xadvance;
                _glyphs[f].emplace(char32_t(codepoints[i]), g);
            }
        }
        const auto q = _glyphs[0].find(U'?');
        if (q != _glyphs[0].end())
            _missing = q->second;
        return true;
    }
    return false;
}

const FontGlyph& Font::Glyph(char32_t codepoint, bool bold) const
{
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
