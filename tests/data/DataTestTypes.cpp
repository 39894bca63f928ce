/*
 * Gives Holder's shared destroy counter its storage, unset at first.
 */
#include "data/DataTestTypes.h"

namespace dino::test {
int* Holder::destroyCounter = nullptr;
}
