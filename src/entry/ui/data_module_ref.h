// How a window reaches the data module. The program creates its windows before the
// data module, and no window touches the data module while it is being created, so a
// window keeps a way to reach it and binds its data-aware controls when first shown.
#pragma once

#include <functional>

namespace store {
class TDM1;
}

namespace entry {

using DataModuleRef = std::function<store::TDM1&()>;

// A reference to a data module that exists already (tools, tests).
inline DataModuleRef dataModuleRef(store::TDM1& dm) {
  return [&dm]() -> store::TDM1& { return dm; };
}

}  // namespace entry
