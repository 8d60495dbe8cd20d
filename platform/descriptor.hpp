#pragma once

#include <unistd.h>

#include <utility>

namespace platform {

/// The one owner of a file descriptor. Made from the -1 of a failed call, it owns nothing.
class Descriptor {
 public:
  explicit Descriptor(int number) noexcept : number(number) {}
  Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number, other.number);
    return *this;
  }
  ~Descriptor() { close(); }

  explicit operator bool() const noexcept { return number >= 0; }
  int get() const noexcept { return number; }

  /// Closes now, for a caller that must know of a failure: false, with errno set.
  bool close() noexcept { return number < 0 || ::close(std::exchange(number, -1)) == 0; }

 private:
  int number;
};

}  // namespace platform
