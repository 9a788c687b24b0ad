#pragma once
// How a run of keyframes places its object on a given frame.
#include "runtime/art/model.hpp"
#include "runtime/core/display_object.hpp"

namespace rt::art {

// The transform of a run on `frame`: the last key at or before it, interpolated towards the
// next key when that key tweens. Visibility steps with the keys.
Transform transformAt(const Run& run, int frame);

double easeValue(Ease ease, double t);

// Writes the transform into the object (visibility too when `withVisible`).
void setTransform(DisplayObject& obj, const Transform& t, bool withVisible);
// Whether the object still shows exactly what setTransform last wrote.
bool showsTransform(const DisplayObject& obj, const Transform& t, bool withVisible);

}  // namespace rt::art
