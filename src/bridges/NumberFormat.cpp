/*
 * Parses lists of numbers written with a decimal comma. ParseList splits the text, passes each
 * token to ParseFloat and puts the field name and the token's one-based position in front of the
 * message of an error. ParseFloat copies the token into a plain spelling and leaves the conversion
 * to from_chars.
 */
#include "bridges/NumberFormat.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace Modules::Utils::NumberFormat {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::vector<std::string_view> SplitAtWhiteSpace(std::string_view text)
{
    std::vector<std::string_view> tokens;
    size_t start = 0;
    // Runs one step past the last character so that the final token is pushed too. Empty text
    // therefore gives one empty token, not none.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || IsWhiteSpace(text[i])) {
            tokens.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return tokens;
}

float ParseFloat(std::string_view token)
{
    // Rewritten into the plain form ("-1000.25e3") for from_chars, which ignores the locale.
    std::string plain;
    plain.reserve(token.size());
    size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        // A plus is dropped, because from_chars accepts only a minus in front of the number.
        if (token[i] == '-')
            plain += '-';
        ++i;
    }
    bool digits = false;
    for (; i < token.size(); ++i) {
        if (IsDigit(token[i])) {
            plain += token[i];
            digits = true;
        } else if (token[i] == '.' && digits) {
            continue; // group separator
        } else {
            break;
        }
    }
    // Digits after the comma are enough on their own: ",5" becomes ".5".
    if (i < token.size() && token[i] == ',') {
        plain += '.';
        for (++i; i < token.size() && IsDigit(token[i]); ++i) {
            plain += token[i];
            digits = true;
        }
    }
    if (digits && i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            plain += token[i++];
        const size_t first = i;
        for (; i < token.size() && IsDigit(token[i]); ++i)
            plain += token[i];
        // Clears the flag to mark a failure: "1e" and "1e+" lack exponent digits and are rejected
        // below.
        if (i == first)
            digits = false;
    }
    float value = 0;
    // Stopping before the end means an unexpected character: in "1,000.5" the dot after the comma
    // ends the scan, so the token is refused.
    if (digits && i == token.size()) {
        auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (error == std::errc() && end == plain.data() + plain.size() && std::isfinite(value))
            return value;
    }
    throw NumberFormatError(fmt::format("\"{}\" is not a number", token));
}

void ParseList(std::string_view text, std::string_view field, std::vector<float>& values)
{
    const auto tokens = SplitAtWhiteSpace(text);
    values.assign(tokens.size(), 0.0f);
    for (size_t i = 0; i < tokens.size(); ++i) {
        try {
            values[i] = ParseFloat(tokens[i]);
        } catch (const NumberFormatError& e) {
            throw NumberFormatError(fmt::format("{}: token {}: {}", field, i + 1, e.what()));
        }
    }
}

} // namespace Modules::Utils::NumberFormat
