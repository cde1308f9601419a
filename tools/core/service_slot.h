#pragma once
// A replaceable service (message box, clock, printer, file chooser …): the real
// implementation by default, a scripted fake in tests.
#include <memory>
#include <utility>

namespace vyn {

template <class I>
class TDienstPlaats {
 public:
  using Maker = std::shared_ptr<I> (*)();

  // Without a maker the slot stays empty until something is installed.
  explicit TDienstPlaats(Maker standaard = nullptr) : standaard_(standaard) {}

  // Installs p (nullptr: back to the default) and returns the one it replaces.
  std::shared_ptr<I> Zet(std::shared_ptr<I> p) {
    auto oud = Huidig();
    dienst_ = std::move(p);
    return oud;
  }

  // The installed service, else the default made on first use, else nullptr.
  std::shared_ptr<I> Huidig() {
    if (!dienst_ && standaard_) dienst_ = standaard_();
    return dienst_;
  }

 private:
  Maker standaard_;
  std::shared_ptr<I> dienst_;
};

}  // namespace vyn
