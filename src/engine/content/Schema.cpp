#include "engine/content/Schema.h"

namespace engine {

int Schema::Find(std::string_view name) const
{
    for (size_t i = 0; i < _fields.size(); ++i)
        if (_fields[i].Name == name)
            return int(i);
    return -1;
}

void Schema::Add(SchemaField field)
{
    int existing = Find(field.Name);
    if (existing >= 0)
        _fields[size_t(existing)] = std::move(field);
    else
        _fields.push_back(std::move(field));
}

} // namespace engine
