/*
 * Registers SO_DressUpCharacter with the engine; its methods are inline in the header.
 */
#include "app/games/creative/dressup/SO_DressUpCharacter.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(SO_DressUpCharacter)

} // namespace Pemlo::DressUp
