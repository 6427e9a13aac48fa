#include "zek/net/Registration.h"

namespace {

/// Has zeknet's events and messages registered before anything here can ask for them.
const int netRegistrationsRead = zek::readNetRegistrationFlags();

}  // namespace
