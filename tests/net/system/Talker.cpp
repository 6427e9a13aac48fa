#include "Talker.h"

#include "zek/core/PropertyDefinition.h"

namespace test {

ZEK_DEFINE_MESSAGE(Blob, bytes)

}  // namespace test
