#include "flow/ScreenController.h"

#include "platform/content/FieldTable.h"
#include "platform/core/SceneObject.h"

namespace tf {

const FieldTable& ScreenController::Fields() {
    static const FieldTable table = FieldTable::Of<ScreenController>();
    return table;
}

void ScreenController::Show() {
    Object().SetActive(true);
}

void ScreenController::Hide() {
    Object().SetActive(false);
}

}  // namespace tf
