#pragma once

#include "engine/Runtime.h"

namespace engine {

// The system clock and the system's arc4random.
class SystemRuntime : public Runtime {
 public:
  int64_t now() override;
  uint32_t random() override;
};

}  // namespace engine
