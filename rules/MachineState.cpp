#include "rules/MachineState.h"

namespace velmora {

MachineState Machine;

}  // namespace velmora
