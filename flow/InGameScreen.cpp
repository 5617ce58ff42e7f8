#include "flow/InGameScreen.h"

#include "platform/content/FieldTable.h"

namespace tf {

const FieldTable& InGameScreen::Fields() {
    static const FieldTable table = FieldTable::Extend<InGameScreen, ScreenController>();
    return table;
}

}  // namespace tf
