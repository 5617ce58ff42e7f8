#include "platform/store/StoreSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tf {

void StoreSync::Written() {
#ifdef __EMSCRIPTEN__
    // The page's shell defines the copy; a page without one keeps nothing past a reload.
    EM_ASM({
        if (Module["persistStore"]) {
            Module["persistStore"]();
        }
    });
#endif
}

}  // namespace tf
