#pragma once

#include "corvane/Object.h"

/// What things look like. A headless engine keeps only the names.
namespace Corvane {

/// A surface.
class CORVANE_API OMaterial : public OObject {
 public:
  CORVANE_CLASS(OMaterial)
};

/// A picture, which also serves as a surface.
class CORVANE_API OTexture : public OMaterial {
 public:
  CORVANE_CLASS(OTexture)
};

/// A model, named after its mesh.
class CORVANE_API PPrimitive : public OObject {
 public:
  CORVANE_CLASS(PPrimitive)
};

/// A model with bones.
class CORVANE_API PSkeletalMesh : public PPrimitive {
 public:
  CORVANE_CLASS(PSkeletalMesh)
};

}  // namespace Corvane
