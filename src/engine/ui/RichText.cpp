/*
 * Turns label markup into a list of styled text runs and inline sprites. RichText::Parse looks for
 * '<' and '>' pairs, sends the text between them to Parser::Text and the tag bodies to
 * Parser::Tag, which changes the current style or appends a sprite run. A run copies the style in
 * force when it is added, so text has to be emitted before the tag that follows it is applied.
 * Sprites are looked up in SpriteAtlas::Default(); an unknown one is logged once and leaves no
 * run.
 */
#include "engine/ui/RichText.h"

#include "engine/platform/Log.h"
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

namespace engine::ui {

namespace {

// Works byte by byte, so the result is as long as the input and an offset found in it also fits
// the original; Attribute and Parser::Tag rely on that. The lambda takes unsigned char because
// tolower is undefined for the negative values that UTF-8 bytes can have as char.
std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Removes one pair of matching quotes after trimming. The size check keeps a lone quote from
// matching itself, and a value with only one of its quotes comes back with that quote still on.
std::string_view Unquote(std::string_view s)
{
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The whole string must be a number: "12px", "" and "+8" all give nullopt, since from_chars takes
// no leading plus. Parser::Tag therefore strips the sign of a relative size itself.
std::optional<float> ParseFloat(std::string_view s)
{
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// Value of attribute `name` in "sprite name=\"x\" index=2" style tag bodies.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view name)
{
    const std::string lower = Lower(body);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // A match counts only at the start of a word and before '=', so looking for "name" passes
        // over "rename=x" and the search goes on behind it.
        const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t eq = at + name.size();
        while (eq < lower.size() && lower[eq] == ' ')
            ++eq;
        if (startsWord && eq < lower.size() && lower[eq] == '=') {
            // The value is cut from the original body, not the lowered copy, because
            // SpriteAtlas::Find compares names with their case.
            std::string_view rest = body.substr(eq + 1);
            rest = Trim(rest);
            if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
                const size_t close = rest.find(rest.front(), 1);
                // Without a closing quote the value runs to the end of the tag body.
                return close == std::string_view::npos ? rest.substr(1) : rest.substr(1, close - 1);
            }
            return rest.substr(0, rest.find(' '));
        }
        at += name.size();
    }
    return std::nullopt;
}

int SpriteByName(std::string_view name)
{
    const int index = SpriteAtlas::Default().Find(name);
    if (index < 0) {
        // Static, so a label parsed again and again logs a bad name once per run of the program.
        // SpriteByIndex keeps a set of its own for numbers.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(name)).second)
            Log::Warningf("rich text: unknown sprite \"{}\"", name);
    }
    return index;
}

int SpriteByIndex(int index)
{
    if (!SpriteAtlas::Default().Get(index)) {
        static std::set<int> warned;
        if (warned.insert(index).second)
            Log::Warningf("rich text: no sprite number {}", index);
        return -1;
    }
    return index;
}

// Sizes beyond this are a typo, not a wish for a label larger than any screen.
constexpr float MaxSize = 1000;

// The style at the current point of the text. Colors and Sizes are stacks whose last entry
// applies, so a closing tag brings back the enclosing value; Bold counts open tags; Alpha is a
// single value without nesting.
struct Style {
    std::vector<engine::Color> Colors;
    std::vector<float> Sizes;
    int Bold = 0;
    float Alpha = 1;
};

class Parser {
public:
    // A base size that is not finite becomes 0, because clamp would let a NaN through.
    explicit Parser(float baseSize) : _baseSize(std::isfinite(baseSize) ? std::clamp(baseSize, 0.0f, MaxSize) : 0.0f) {}

    void Text(std::string_view s)
    {
        if (s.empty())
            return;
        TextRun run = Current();
        // Text that continues in the same style extends the last run, so a rejected tag kept as
        // text does not split its sentence. A sprite run is never extended, which keeps its Text
        // empty.
        if (!_runs.empty() && !_runs.back().IsSprite() && SameStyle(_runs.back(), run)) {
            _runs.back().Text += s;
            return;
        }
        run.Text = std::string(s);
        _runs.push_back(std::move(run));
    }

    // Applies the tag body between '<' and '>'; false when it is no tag of ours.
    bool Tag(std::string_view body)
    {
        body = Trim(body);
        if (body.empty())
            return false;
        const std::string lower = Lower(body);
        // The name length counts the '=' too: 6 for "color=". It is measured on the lowered copy
        // but cuts the original body.
        const auto value = [&](size_t nameLength) { return Unquote(body.substr(nameLength)); };
        if (lower == "b") return ++_style.Bold, true;
        // A surplus closing tag is ignored rather than driving the count below zero, where the
        // next <b> would have no effect.
        if (lower == "/b") return _style.Bold = std::max(0, _style.Bold - 1), true;
        if (lower == "i" || lower == "/i") return true;
        if (lower == "br") return Text("\n"), true;
        if (lower == "/color") {
            if (!_style.Colors.empty())
                _style.Colors.pop_back();
            return true;
        }
        if (lower == "/size") {
            if (!_style.Sizes.empty())
                _style.Sizes.pop_back();
            return true;
        }
        if (lower == "/alpha") return _style.Alpha = 1, true;
        if (lower.starts_with("color=")) {
            const auto c = RichText::ParseColor(value(6));
            if (!c)
                return false;
            _style.Colors.push_back(*c);
            return true;
        }
        if (lower.starts_with('#')) {
            const auto c = RichText::ParseColor(body);
            if (!c)
                return false;
            _style.Colors.push_back(*c);
            return true;
        }
        if (lower.starts_with("alpha=")) {
            const std::string_view v = value(6);
            if (v.size() != 3 || v[0] != '#' || HexDigit(v[1]) < 0 || HexDigit(v[2]) < 0)
                return false;
            // For "#80" this is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
            _style.Alpha = float(HexDigit(v[1]) * 16 + HexDigit(v[2])) / 255.0f;
            return true;
        }
        if (lower.starts_with("size=")) {
            std::string_view v = value(5);
            // Relative sizes build on the innermost open size, not the base: inside <size=40>,
            // "150%" gives 60 and "-8" gives 32.
            const float current = CurrentSize();
            std::optional<float> size;
            if (!v.empty() && v.back() == '%') {
                if (auto p = ParseFloat(v.substr(0, v.size() - 1)))
                    size = current * *p / 100.0f;
            } else if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
                if (auto p = ParseFloat(v.substr(1)))
                    size = current + (v.front() == '+' ? *p : -*p);
            } else {
                size = ParseFloat(v);
            }
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // sizes.
            if (!size || !(*size > 0))
                return false;
            _style.Sizes.push_back(std::min(*size, MaxSize));
            return true;
        }
        // The name attribute wins over index, and both win over the short form "sprite=". A bare
        // <sprite> without any of them is refused and so stays visible as text.
        if (lower == "sprite" || lower.starts_with("sprite=") || lower.starts_with("sprite ")) {
            int index = -1;
            if (auto name = Attribute(body, "name")) {
                index = SpriteByName(*name);
            } else if (auto number = Attribute(body, "index")) {
                const auto n = ParseFloat(*number);
                index = n ? SpriteByIndex(int(*n)) : -1;
            } else if (lower.starts_with("sprite=")) {
                const std::string_view v = Unquote(body.substr(7));
                const auto n = ParseFloat(v);
                // A value that reads as a number is an index; anything else, such as "coin", is a
                // name.
                index = n ? SpriteByIndex(int(*n)) : SpriteByName(v);
            } else {
                return false;
            }
            // An unknown sprite adds no run, yet the tag still counts as handled, so its markup
            // does not show up in the label.
            if (index >= 0) {
                TextRun run = Current();
                run.Sprite = index;
                _runs.push_back(std::move(run));
            }
            return true;
        }
        return false;
    }

    // Moves the runs out, so it is the last call on a parser.
    std::vector<TextRun> Finish() { return std::move(_runs); }

private:
    float CurrentSize() const { return _style.Sizes.empty() ? _baseSize : _style.Sizes.back(); }

    TextRun Current() const
    {
        TextRun run;
        if (!_style.Colors.empty())
            run.Color = _style.Colors.back();
        run.Alpha = _style.Alpha;
        run.Size = CurrentSize();
        run.Bold = _style.Bold > 0;
        return run;
    }

    static bool SameStyle(const TextRun& a, const TextRun& b)
    {
        return a.Color == b.Color && a.Alpha == b.Alpha && a.Size == b.Size && a.Bold == b.Bold;
    }

    float _baseSize;
    Style _style;
    std::vector<TextRun> _runs;
};

} // namespace

// Takes '#' with 3, 4, 6 or 8 hex digits, or one of the names below in any case. Other input, a
// lone '#' included, gives nullopt, on which Parser::Tag leaves the tag as text.
std::optional<engine::Color> RichText::ParseColor(std::string_view value)
{
    value = Trim(value);
    if (value.empty())
        return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        std::vector<int> d;
        for (char c : hex) {
            const int h = HexDigit(c);
            if (h < 0)
                return std::nullopt;
            d.push_back(h);
        }
        auto channel = [&](size_t i, bool shortForm) {
            // A short digit is doubled: 8 becomes 8 * 17 = 136, the same as hex 88, and f becomes
            // 255. The long form joins two digits, so "80" is 128.
            return shortForm ? float(d[i] * 17) / 255.0f : float(d[i * 2] * 16 + d[i * 2 + 1]) / 255.0f;
        };
        if (d.size() == 3 || d.size() == 4)
            return engine::Color{channel(0, true), channel(1, true), channel(2, true), d.size() == 4 ? channel(3, true) : 1.0f};
        if (d.size() == 6 || d.size() == 8)
            return engine::Color{channel(0, false), channel(1, false), channel(2, false), d.size() == 8 ? channel(3, false) : 1.0f};
        return std::nullopt;
    }
    struct Named {
        const char* Name;
        engine::Color Value;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 1}},        {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    };
    const std::string lower = Lower(value);
    for (const Named& n : names)
        if (lower == n.Name)
            return n.Value;
    return std::nullopt;
}

// Scans once from left to right. With richText false the whole string is one run in the base size,
// brackets included; an empty string gives no runs at all.
std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, bool richText)
{
    Parser parser(baseSize);
    if (!richText) {
        parser.Text(text);
        return parser.Finish();
    }
    // Everything before plainStart has been handed to the parser; i is the scan position and may
    // run ahead of it.
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        // With no '>' left no later tag can close either, so the rest goes out as text after the
        // loop.
        if (close == std::string_view::npos)
            break;
        if (nextOpen < close) { // "a < b <b>" : this '<' is text
            i = nextOpen;
            continue;
        }
        // Must come before Tag: this text belongs to the style in force before the tag changes it.
        parser.Text(text.substr(plainStart, i - plainStart));
        if (parser.Tag(text.substr(i + 1, close - i - 1))) {
            plainStart = close + 1;
        } else {
            parser.Text(text.substr(i, close + 1 - i)); // not ours: keep it as written
            plainStart = close + 1;
        }
        i = close + 1;
    }
    // Text after the last tag; plainStart is at most text.size(), where substr gives an empty view
    // and Text adds nothing.
    parser.Text(text.substr(plainStart));
    return parser.Finish();
}

std::string RichText::PlainText(const std::vector<TextRun>& runs)
{
    std::string out;
    for (const TextRun& r : runs)
        out += r.Text;
    return out;
}

} // namespace engine::ui
