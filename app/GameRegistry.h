#pragma once

namespace tf {

class ContentLibrary;

// Everything the game's content may name: every module's components and record kinds; also
// installs the start-up hook that creates the persistent helper host.
class GameRegistry {
public:
    GameRegistry() = delete;

    static void Register(ContentLibrary& library);
};

}  // namespace tf
