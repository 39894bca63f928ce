#pragma once
#include <stdexcept>
#include <string>

namespace dino {

// Thrown only inside load-time validation; loaders catch it and report one error line.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace dino
