/*
 * Writes a recipe's fields as text; the defaults give "0|440|440|0.2|0.01|0.1|0.5".
 */
#include "platform/audio/SoundRecipe.h"

#include <sstream>

namespace tf {

std::string SoundRecipe::Key() const {
    std::ostringstream key;
    key << static_cast<int>(wave) << '|' << pitch << '|' << endPitch << '|' << duration << '|'
        << attack << '|' << release << '|' << volume;
    // Notes come last because their number varies.
    for (float note : notes) {
        key << '|' << note;
    }
    return key.str();
}

}  // namespace tf
