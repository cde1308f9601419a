#include "tools/files/lock_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/core/errors.h"

namespace vyn {

namespace {

constexpr int maxPogingen = 10;

TLockWachten& Wachten() {
  static TLockWachten w;
  return w;
}

void Slaap(int ms) {
  if (Wachten().slaap) {
    Wachten().slaap(ms);
  } else if (ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

int Willekeurig() {
  if (Wachten().willekeurig) return Wachten().willekeurig();
  static std::mt19937 gen(static_cast<std::mt19937::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(0, 499)(gen);
}

// The Windows error code the other programs expect for a failed open; the
// folder is open, so a missing name is a missing file.
std::uint16_t WindowsFoutcode(int err) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    case EROFS: return 19;
    case EBUSY:
    case ETXTBSY: return 32;
    case ENOLCK: return 33;
    case ENOSPC: return 112;
    case ENAMETOOLONG: return 206;
    default: return 31;
  }
}

// The reason in Dutch, naming the file: never the system's English.
EVynFouten IoFout(int err, const std::string& wat, const std::string& pad) {
  return EVynFouten(wat + " " + pad + ": " + platform::SysteemFoutTekst(err));
}

// A companion of the data file: its name in the folder (opened once, as
// the system names it) and as the user reads it (Windows-1252, full path).
struct TBegeleider {
  const platform::TGedeeldeMap& map;
  std::string naam;
  std::string pad;
};

// Others share the folder: a companion is opened only under its own name,
// never through a link (to a file of ours, or to where one would be made) and
// never waiting on a pipe; a link, anything but a plain file, or one that
// this account may not open (another account's, not shared with it), throws
// naming the file: waiting changes nothing. 0 or the error number of other
// failures.
int OpenBegeleider(const TBegeleider& b, int vlaggen, platform::TGedeeldBestand& bestand) {
  const int fout = b.map.OpenBestand(b.naam, vlaggen, platform::TEis{}, bestand);
  if (fout == platform::FoutSymbolischeKoppeling || fout == platform::FoutHardeKoppeling ||
      fout == platform::FoutGeenGewoonBestand || fout == EISDIR)
    throw IoFout(fout, "Kan bestand niet openen:", b.pad);
  if ((fout == EACCES || fout == EPERM) && !(vlaggen & O_CREAT))
    throw IoFout(fout, "Kan bestand niet openen:", b.pad);
  return fout;
}

// Creates an absent companion file, with the mode the folder gives the
// files of those who share it.
void MaakAan(const TBegeleider& b) {
  platform::TGedeeldBestand bestand;
  if (const int fout = OpenBegeleider(b, O_RDWR | O_CREAT, bestand)) throw IoFout(fout, "Kan bestand niet aanmaken:", b.pad);
}

// Both companion files of one operation; closed in every case.
//
// The guard is ours only while its name still leads to the file locked: one
// removed and made anew between the open and the lock is another guard. One
// removed and made anew while it is held cannot be told by whoever takes the
// new one, so the holder also locks the slot file, which it holds to the
// end: whoever gets the new guard still finds the slots held and waits as
// for a guard in use.
class Bewaking {
 public:
  int slot() const { return slot_.Fd(); }

  // Takes the guard and the slot file; 0 or the error code of the last counted try.
  std::uint16_t Neem(const TBegeleider& wacht, const TBegeleider& slotBestand) {
    int pogingen = 0, aangemaakt = 0, vervangen = 0;
    std::uint16_t code = 0;
    while (pogingen < maxPogingen) {
      wacht_.Sluit();
      slot_.Sluit();
      int fout = OpenBegeleider(wacht, O_RDWR, wacht_);
      // A missing guard is no try, unless someone keeps deleting it.
      if (fout == ENOENT && aangemaakt++ < maxPogingen) {
        MaakAan(wacht);
        continue;
      }
      if (fout == 0) fout = platform::NeemVast(wacht_.Fd(), F_WRLCK);
      if (fout == 0 && !wacht.map.NogOnderNaam(wacht_)) {
        if (vervangen++ < maxPogingen) continue;  // replaced meanwhile: the new one is tried at once
        fout = EAGAIN;
      }
      if (fout == 0) {
        // Past the guard, an error opening the slot file ends the operation.
        if (const std::uint16_t open = OpenSlots(slotBestand)) return open;
        fout = platform::NeemVast(slot_.Fd(), F_WRLCK);
        if (fout == 0) return 0;
      }
      code = fout == EAGAIN ? lockBezet : WindowsFoutcode(fout);
      if (code == lockBezet || code == 32) {
        Slaap(Willekeurig() * pogingen);
        code = lockBezet;
      }
      ++pogingen;
    }
    wacht_.Sluit();
    slot_.Sluit();
    return code;
  }

 private:
  std::uint16_t OpenSlots(const TBegeleider& slotBestand) {
    int fout = OpenBegeleider(slotBestand, O_RDWR, slot_);
    if (fout == ENOENT) {
      MaakAan(slotBestand);
      fout = OpenBegeleider(slotBestand, O_RDWR, slot_);
    }
    return fout ? WindowsFoutcode(fout) : 0;
  }

  // Declared in this order so that the slot file closes first.
  platform::TGedeeldBestand wacht_;
  platform::TGedeeldBestand slot_;
};

class SlotBestand {
 public:
  SlotBestand(int fd, const std::string& pad) : fd_(fd), pad_(pad) {}

  std::vector<std::int32_t> Lees() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw IoFout(errno, "Kan bestand niet lezen:", pad_);
    // More slots than records can be locked at once: the file is damaged, and
    // reading it whole would cost time and memory at every lock.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > 4 * std::uint64_t{lockMaxSlots})
      throw EVynFouten("Het vergrendelingsbestand " + pad_ + " is beschadigd: het is groter dan " +
                       std::to_string(4 * lockMaxSlots) + " bytes. Verwijder het als niemand het bestand gebruikt.");
    std::vector<unsigned char> buf(static_cast<std::size_t>(st.st_size / 4) * 4);
    std::size_t gelezen = 0;
    while (gelezen < buf.size()) {
      ssize_t r = ::pread(fd_, buf.data() + gelezen, buf.size() - gelezen, static_cast<off_t>(gelezen));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) throw IoFout(errno, "Kan bestand niet lezen:", pad_);
      if (r == 0) break;  // shortened meanwhile: what is there counts
      gelezen += static_cast<std::size_t>(r);
    }
    std::vector<std::int32_t> waarden(gelezen / 4);
    for (std::size_t i = 0; i < waarden.size(); ++i) {
      const unsigned char* p = buf.data() + 4 * i;
      waarden[i] = static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                           std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    }
    return waarden;
  }

  void Schrijf(std::size_t index, std::int32_t waarde) const {
    auto u = static_cast<std::uint32_t>(waarde);
    unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    std::size_t geschreven = 0;
    while (geschreven < 4) {
      ssize_t r = ::pwrite(fd_, b + geschreven, 4 - geschreven, static_cast<off_t>(4 * index + geschreven));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) throw IoFout(r < 0 ? errno : EIO, "Kan bestand niet schrijven:", pad_);
      geschreven += static_cast<std::size_t>(r);
    }
  }

  void Leegmaken() const {
    if (::ftruncate(fd_, 0) != 0) throw IoFout(errno, "Kan bestand niet schrijven:", pad_);
  }

 private:
  int fd_;
  std::string pad_;
};

// Runs one body under the guard, with the slot file open. The companions are
// reached through their folder, opened once.
template <typename Body>
std::uint16_t OnderWacht(const std::string& basisNaam, Body body) {
  platform::TGedeeldeMap map;
  std::string naam, waar;
  if (const int fout = platform::TGedeeldeMap::OpenVan(platform::SysteemPad(basisNaam), map, naam, false, &waar)) {
    if (fout == ENOENT || fout == ENOTDIR) return 3;
    if (fout == platform::FoutSymbolischeKoppeling)
      throw EVynFouten("Kan bestand niet openen: " + basisNaam + "!: " + platform::FoutBij(fout, cp::vanUtf8(waar)));
    return WindowsFoutcode(fout);
  }
  const TBegeleider wacht{map, naam + "!", basisNaam + "!"}, slotBestand{map, naam + "#", basisNaam + "#"};
  Bewaking b;
  if (std::uint16_t code = b.Neem(wacht, slotBestand); code != 0) return code;
  if (Wachten().vastgehouden) Wachten().vastgehouden();
  return body(SlotBestand(b.slot(), slotBestand.pad));
}

}  // namespace

std::uint16_t MeldGebruikerAan(const std::string& basisNaam, std::int32_t id) {
  // 0 would be written as "free" and -1 as a claim of the whole file.
  if (id <= 0) return lockOngeldigId;
  return OnderWacht(basisNaam, [id](const SlotBestand& s) -> std::uint16_t {
    auto waarden = s.Lees();
    std::size_t doel = waarden.size();
    for (std::size_t i = 0; i < waarden.size(); ++i) {
      if (waarden[i] == id || waarden[i] == -1) return lockBezet;
      if (waarden[i] == 0 && doel == waarden.size()) doel = i;
    }
    // Every slot taken: no room for another lock.
    if (doel >= lockMaxSlots) return lockBezet;
    s.Schrijf(doel, id);
    return lockGelukt;
  });
}

std::uint16_t MeldGebruikerAf(const std::string& basisNaam, std::int32_t id) {
  // -1 would release another user's claim of the whole file.
  if (id <= 0) return lockOngeldigId;
  return OnderWacht(basisNaam, [id](const SlotBestand& s) -> std::uint16_t {
    auto waarden = s.Lees();
    for (std::size_t i = 0; i < waarden.size(); ++i) {
      if (waarden[i] == id) s.Schrijf(i, 0);
    }
    return lockGelukt;
  });
}

std::uint16_t ClaimExclusief(const std::string& basisNaam) {
  return OnderWacht(basisNaam, [](const SlotBestand& s) -> std::uint16_t {
    for (std::int32_t v : s.Lees()) {
      if (v != 0) return lockBezet;
    }
    s.Leegmaken();
    s.Schrijf(0, -1);
    return lockGelukt;
  });
}

std::uint16_t GeefExclusiefVrij(const std::string& basisNaam) {
  return OnderWacht(basisNaam, [](const SlotBestand& s) -> std::uint16_t {
    for (std::int32_t v : s.Lees()) {
      if (v == 0) continue;
      if (v == -1) s.Leegmaken();
      break;
    }
    return lockGelukt;
  });
}

TLockWachten ZetLockWachten(TLockWachten wachten) {
  TLockWachten oud = Wachten();
  Wachten() = std::move(wachten);
  return oud;
}

}  // namespace vyn
