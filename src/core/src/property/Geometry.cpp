#include "zek/core/Geometry.h"

namespace zek {

const Matrix4 Matrix4::IDENTITY = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
const Matrix4 Matrix4::ZERO = {};

}  // namespace zek
