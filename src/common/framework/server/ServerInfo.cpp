#include "zek/common/framework/ServerInfo.h"

PlatformServerInfo::PlatformServerInfo() = default;

PlatformServerInfo::~PlatformServerInfo() = default;
