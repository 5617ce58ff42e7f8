#include "objects/ObjectsComponents.h"

#include "objects/AgentController.h"
#include "objects/CameraController.h"
#include "objects/EffectBurst.h"
#include "objects/EffectPiece.h"
#include "objects/IKControl.h"
#include "objects/ImpactSound.h"
#include "objects/MovingObject.h"
#include "objects/Pulse.h"
#include "objects/RandomizeProperties.h"
#include "objects/SoundCue.h"
#include "objects/Squash.h"
#include "objects/WorldPositionUIFollower.h"
#include "platform/fields/ComponentRegistry.h"

namespace tf {

void RegisterObjectsComponents(ComponentRegistry& components) {
    components.Register<CameraController>("CameraController");
    components.Register<WorldPositionUIFollower>("WorldPositionUIFollower");
    components.Register<MovingObject>("MovingObject");
    components.Register<RandomizeProperties>("RandomizeProperties");
    components.Register<EffectBurst>("EffectBurst");
    components.Register<EffectPiece>("EffectPiece");
    components.Register<IKControl>("IKControl");
    components.Register<SoundCue>("SoundCue");
    components.Register<ImpactSound>("ImpactSound");
    components.Register<Pulse>("Pulse");
    components.Register<Squash>("Squash");
    components.Register<AgentController>("AgentController");
}

}  // namespace tf
