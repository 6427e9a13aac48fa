#include "corvane/Root.h"

namespace Corvane {

FRoot GRoot;
int GIsEditor = 0;

}  // namespace Corvane
