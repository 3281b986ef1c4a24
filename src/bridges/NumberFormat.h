#pragma once

// Numbers written the way the upgrade tables are typed: "," is the decimal separator and
// "." groups thousands ("1.000,25" is 1000.25).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Utils {

// A token that is not such a number (the empty token included).
class NumberFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace NumberFormat {

// Splits at every white-space character: two in a row give an empty token between them.
std::vector<std::string_view> SplitAtWhiteSpace(std::string_view text);

// An optional sign, digits with "." group separators, an optional "," and fraction digits,
// an optional exponent. Throws NumberFormatError.
float ParseFloat(std::string_view token);

// Every token of `text` parsed into `values`, which is first resized to the token count (so
// after a failure it holds the values before the bad token, then zeros). Throws
// NumberFormatError naming `field` and the token.
void ParseList(std::string_view text, std::string_view field, std::vector<float>& values);

} // namespace NumberFormat
} // namespace Modules::Utils
