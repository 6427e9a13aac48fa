#pragma once

#include "Arguments.h"

/// The things that zekhost can do. Each gives the program's exit status.
namespace host {

int baseball(Arguments& arguments);
int helper(Arguments& arguments);
int serve(Arguments& arguments);
int ping(Arguments& arguments);

}  // namespace host
