#pragma once
// A handler list that can also be replaced wholesale (Set), keeping HandlerList's safety:
// handlers removed while the list is raised are not called again, added ones wait.
#include "platform/input/HandlerList.h"

namespace dino {

template <class... Args>
class UIHandlerList : public HandlerList<Args...> {
 public:
  using typename HandlerList<Args...>::Handler;
  using typename HandlerList<Args...>::Id;

  // Drops every handler and keeps only this one.
  Id Set(Handler handler) {
    this->Clear();
    return this->Add(std::move(handler));
  }
  bool Empty() const { return this->Count() == 0; }
};

}  // namespace dino
