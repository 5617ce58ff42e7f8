#include "objects/ObjectsComponents.h"

#include "objects/CameraController.h"
#include "platform/content/ComponentRegistry.h"

namespace tf {

void RegisterObjectsComponents(ComponentRegistry& components) {
    components.Register<CameraController>("CameraController");
}

}  // namespace tf
