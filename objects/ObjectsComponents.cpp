/*
 * Hands twelve component classes to the registry in a single call, with the includes supplying
 * their definitions.
 */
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
    // A component needs both its include above and its place in this list; an entry without the
    // include would not compile.
    components.Register<CameraController, WorldPositionUIFollower, MovingObject,
                        RandomizeProperties, EffectBurst, EffectPiece, IKControl, SoundCue,
                        ImpactSound, Pulse, Squash, AgentController>();
}

}  // namespace tf
