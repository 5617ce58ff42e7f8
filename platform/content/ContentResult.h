#pragma once

#include "platform/core/Result.h"
#include "platform/fields/ContentError.h"

namespace tf {

// A value or the content errors that kept it from being made. Loading never throws for bad
// content; it hands back one of these.
template <class T>
using ContentResult = Result<T>;

}  // namespace tf
