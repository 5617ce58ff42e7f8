#pragma once

#include <string>
#include <typeinfo>

namespace tf {

// The plain name of a class of the game's namespace, as content names it: "RigidBody2D" for
// tf::RigidBody2D. Throws std::logic_error for a class elsewhere, nested or templated, whose
// name content could not write the same way.
std::string ClassName(const std::type_info& type);

}  // namespace tf
