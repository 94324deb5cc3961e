#pragma once
// The engine's chain of stages, in their fixed order.

#include "framework/Pipeline.h"

namespace qm {

class TTokenProcessPipeline : public TPipeline {
  public:
    TTokenProcessPipeline();
};

}  // namespace qm
