#pragma once
// An element that counts the live objects of its class, to tell which
// collection destroyed what.

#include <utility>

template <class T>
class Contado : public T {
 public:
  static inline int vivos = 0;

  template <class... A>
  explicit Contado(A&&... args) : T(std::forward<A>(args)...) {
    ++vivos;
  }
  ~Contado() override { --vivos; }
};
