#pragma once

#include "platform/core/Problem.h"

namespace tf {

// What content loading calls a located problem: the file, object, component and field it is in.
using ContentError = Problem;

}  // namespace tf
