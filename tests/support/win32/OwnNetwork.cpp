#include "support/OwnNetwork.h"

namespace test {

bool inOwnNetwork() {
  return true;
}

}  // namespace test
