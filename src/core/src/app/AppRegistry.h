#pragma once

#include "zek/core/App.h"

namespace zek {

/// Takes the box off the list of running applications, unless a namesake has replaced it.
void unregisterApp(const AppBox& box);

}  // namespace zek
