#pragma once

#include <string>

#include "platform/core/Component.h"

namespace tf {

class FieldTable;

// A level's one-line hint, shown under the ready prompt when the level starts in a window.
class LevelHint final : public Component {
public:
    static const FieldTable& Fields();

    const std::string& Text() const { return text_; }
    // Throws std::invalid_argument for a line break: the prompt shows one line.
    void SetText(std::string text);

private:
    std::string text_;
};

}  // namespace tf
