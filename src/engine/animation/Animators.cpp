/*
 * Holds references to the enabled animators and advances them in list order. Removal empties a
 * slot first and erases it only when no update is running, so the index used by Update keeps
 * pointing at the right entry.
 */
#include "engine/animation/Animators.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

void Animators::Add(Animator& animator)
{
    for (auto& a : _animators)
        if (a.Get() == &animator)
            return;
    _animators.emplace_back(animator);
}

void Animators::Remove(Animator& animator)
{
    for (auto& a : _animators)
        if (a.Identity() == &animator) {
            a.Reset(); // compacted after the loop, so an update in progress stays valid
            _removed = true;
        }
    if (!_updating && _removed) {
        std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
        _removed = false;
    }
}

void Animators::Update(float deltaTime)
{
    _updating = true;
    // Index loop: a poser may enable another animator while this runs.
    for (size_t i = 0; i < _animators.size(); ++i) {
        // The size is read again on each pass, so an animator added during the loop is advanced in
        // this same update.
        Animator* a = _animators[i].Get();
        if (!a) {
            // The animator died without leaving the list; its slot is erased after the loop.
            _removed = true;
            continue;
        }
        if (a->IsActiveAndEnabled())
            a->Advance(deltaTime);
    }
    _updating = false;
    if (_removed) {
        std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
        _removed = false;
    }
}

size_t Animators::Count() const
{
    return size_t(std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return bool(a); }));
}

} // namespace engine
