#pragma once
// Nested suppression of a window's redrawing. Only one window is locked at a
// time; Begin and Eind must be paired per window. The window system is reached
// through IVensterSlot, so the counting runs without a display.
#include <cstdint>

namespace vyn {

class IVensterSlot {
 public:
  virtual ~IVensterSlot() = default;
  // Stops the window's redrawing; false when the system refuses.
  virtual bool Vergrendel(const void* venster) = 0;
  virtual void Ontgrendel(const void* venster) = 0;
};

class TSchermSlot {
 public:
  explicit TSchermSlot(IVensterSlot& slot) : slot_(slot) {}

  void Begin(const void* venster);
  void Eind(const void* venster);
  // The locked window went away: forget it, so that other windows can lock again.
  void VensterVerdwenen(const void* venster);

  std::int32_t Telling() const { return telling_; }
  const void* Venster() const { return venster_; }

 private:
  IVensterSlot& slot_;
  std::int32_t telling_ = 0;
  const void* venster_ = nullptr;
};

}  // namespace vyn
