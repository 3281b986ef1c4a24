#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Base of every configuration asset: a JSON file under assets/ ({"type": "AimingConfig",
// ...fields}) loaded once by Content into a typed object that every user shares. Register
// each concrete type with TypeRegistry::Config<T>(name) and describe its fields like a
// behaviour's. Name() is the file name without extension ("aiming").
class ConfigAsset : public Object {
public:
    ConfigAsset() = default;
    ~ConfigAsset() override = default;

    // Asset key of the file it was loaded from ("config/aiming.json"); empty when made in code.
    const std::string& Key() const { return _key; }
    // Registered type name ("AimingConfig"); empty for unregistered types.
    std::string_view TypeName() const;

    // Called once after the fields have been read, before anyone sees the asset (it may run
    // on a loader thread).
    virtual void OnLoaded() {}
    // Problems that field ranges cannot express (one field indexing another), found after
    // OnLoaded: each reported with its JSON pointer, like the file's other problems.
    using ProblemSink = std::function<void(std::string_view pointer, std::string_view message)>;
    virtual void Check(const ProblemSink& problem) const {}

private:
    friend class Content;
    std::string _key;
};

} // namespace engine
