#pragma once

#include <string>
#include <vector>

#include "tests/support/SceneTest.h"

namespace tf::testing {

// A real scene whose recorders all write what they see, in order, to one journal.
class JournalTest : public SceneTest {
protected:
    std::vector<std::string> journal;
};

}  // namespace tf::testing
