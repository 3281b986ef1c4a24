/*
 * Checks the numbers of a field's JSON value against its range and keeps a type's fields and
 * methods in lists searched by name. SchemaField::Read converts the value first, then walks the
 * raw JSON instead of the result, so one check serves single numbers, vectors and lists alike.
 * Adding a name already present overwrites that entry.
 */
#include "engine/content/Schema.h"

#include "engine/content/JsonRead.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Every number of the value (arrays walked, objects left to their own schemas).
bool CheckNumbers(const Json& json, ParseContext& ctx, const NumberRange& range)
{
    if (json.is_number()) {
        if (range.Contains(json.get<double>()))
            return true;
        ctx.Error(fmt::format("expected a number {}, got {}", range.Text(), codec::Shown(json)));
        return false;
    }
    bool ok = true;
    if (json.is_array())
        for (size_t i = 0; i < json.size(); ++i) {
            auto at = ctx.At(i);
            // The recursive call stands left of && so it runs even after a failure: with a minimum
            // of 0, [-1, 5, -2] reports both elements 0 and 2.
            ok = CheckNumbers(json[i], ctx, range) && ok;
        }
    return ok;
}

} // namespace

bool NumberRange::Contains(double value) const
{
    // NaN and infinity fail here, so even an unbounded range demands a finite number.
    if (!std::isfinite(value) || value > Max)
        return false;
    return MinOpen ? value > Min : value >= Min;
}

NumberRange NumberRange::Bounded() const
{
    NumberRange bounded = *this;
    bounded.Max = std::min(Max, Limits::ContentNumber);
    // A minimum such as "> 0" stays open; one below the bound becomes the bound, which is itself
    // accepted.
    if (Min < -Limits::ContentNumber) {
        bounded.Min = -Limits::ContentNumber;
        bounded.MinOpen = false;
    }
    return bounded;
}

std::string NumberRange::Text() const
{
    const bool low = std::isfinite(Min), high = std::isfinite(Max);
    if (low && high && MinOpen)
        return fmt::format("> {} and <= {}", Min, Max);
    if (low && high)
        return fmt::format("from {} to {}", Min, Max);
    if (low)
        return fmt::format("{} {}", MinOpen ? ">" : ">=", Min);
    if (high)
        return fmt::format("<= {}", Max);
    return "that is finite";
}

FieldValuePtr SchemaField::Read(const Json& json, ParseContext& ctx) const
{
    // Parse gets null past the range check untouched. Otherwise && stops at the first failing
    // range, so -2 under "> 0" is reported once, not twice.
    auto value = Parse(json, ctx);
    // The field's own range speaks first: "> 0" says more about -2 than the bound would.
    if (value && Range && !(CheckNumbers(json, ctx, *Range) && CheckNumbers(json, ctx, Range->Bounded())))
        return nullptr;
    return value;
}

int Schema::Find(std::string_view name) const
{
    for (size_t i = 0; i < _fields.size(); ++i)
        if (_fields[i].Name == name)
            return int(i);
    return -1;
}

SchemaField* Schema::Edit(std::string_view name)
{
    int index = Find(name);
    // Points into _fields, so a later Add that appends may invalidate it.
    return index < 0 ? nullptr : &_fields[size_t(index)];
}

const SchemaMethod* Schema::FindMethod(std::string_view name) const
{
    for (const SchemaMethod& method : _methods)
        if (method.Name == name)
            return &method;
    return nullptr;
}

void Schema::AddMethod(SchemaMethod method)
{
    for (SchemaMethod& existing : _methods)
        if (existing.Name == method.Name) {
            existing = std::move(method);
            return;
        }
    _methods.push_back(std::move(method));
}

void Schema::Add(SchemaField field)
{
    int existing = Find(field.Name);
    // Overwriting in place keeps the field's position and the indices Find has returned.
    if (existing >= 0)
        _fields[size_t(existing)] = std::move(field);
    else
        _fields.push_back(std::move(field));
}

} // namespace engine
