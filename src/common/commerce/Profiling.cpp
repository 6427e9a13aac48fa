#include "zek/common/commerce/Profiling.h"

bool cProfilingMaxValue::IsValid() {
  return Value1 > 0 || Value2 > 0 || Value3 > 0;
}
