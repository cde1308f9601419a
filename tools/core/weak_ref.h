#pragma once
// References that do not own their object and notice when it is destroyed.
// A control may be destroyed (a closed dialog) while a list still names it;
// such a reference then reads as empty instead of pointing into freed memory.
#include <memory>

namespace vyn {

// Base of objects that may be referred to weakly. A copy is a new object with
// its own life; references to the copied object do not follow it.
class TZwakVerwijsbaar {
 public:
  TZwakVerwijsbaar() = default;
  TZwakVerwijsbaar(const TZwakVerwijsbaar&) : TZwakVerwijsbaar() {}
  TZwakVerwijsbaar& operator=(const TZwakVerwijsbaar&) { return *this; }
  ~TZwakVerwijsbaar() = default;

  std::weak_ptr<const void> Levensteken() const { return teken_; }

 private:
  std::shared_ptr<const char> teken_ = std::make_shared<const char>('\0');
};

template <class T>
class TZwakkeRef {
 public:
  TZwakkeRef() = default;
  TZwakkeRef(T* object) : object_(object) {
    if (object) teken_ = object->Levensteken();
  }

  // The object, or nullptr when there is none or it was destroyed.
  T* Get() const { return teken_.expired() ? nullptr : object_; }
  bool Vervallen() const { return Get() == nullptr; }
  void Wis() { *this = TZwakkeRef(); }

  // The same living object.
  bool Is(const T* object) const { return object != nullptr && Get() == object; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> teken_;
};

}  // namespace vyn
