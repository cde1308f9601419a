// The reader of the pending-deletion notes on arbitrary bytes: a note is taken
// only when it is whole, and then it is exactly what the writer writes. The
// same bytes as a note in our folder and as a note an earlier version left
// beside the messages: the sweep deletes no message a list names, and another
// only when the bytes are a note of that very file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_home.h"
#include "platform/mounts.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/status_list.h"
#include "tools/sending/storage_areas.h"

namespace {

void Controleer(bool ok) {
  if (!ok) std::abort();
}

const std::string& Werkmap() {
  static const std::string map = [] {
    const std::string m = vyn::fuzz::MaakEigenThuis("fuzz_pending_deletions");
    vyn::StatusTijd().Wacht = [](int) {};
    std::filesystem::create_directories(m + "zoru/Verzenden/EDIfact");
    vyn::Zendaal().DataMap = m + "zoru";
    return m;
  }();
  return map;
}

}  // namespace

using vyn::fuzz::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vyn::TTeVerwijderen t;
  const bool gelezen = vyn::LeesVerwijdernotitie(bytes, t);
  if (gelezen) {
    Controleer(vyn::VerwijdernotitieTekst(t) == bytes);
    Controleer(!t.Pad.empty() && t.Pad.front() == '/' && t.Pad.find('\0') == std::string::npos);
  }

  const std::string verzend = Werkmap() + "zoru/Verzenden/EDIfact/";
  const std::string bewaard = verzend + "Bewaard.xbrl", ander = verzend + "Ander.xbrl";
  Schrijf(bewaard, "<xbrl/>");
  Schrijf(ander, "<xbrl/>");
  struct stat st {};
  Controleer(::lstat(ander.c_str(), &st) == 0);
  const std::string notities = vyn::platform::SysteemPad(vyn::VerwijdernotitieMap());
  std::filesystem::create_directories(notities);
  Schrijf(notities + "Ander.xbrl.0000000000000001.weg", bytes);
  Schrijf(notities + "Bewaard.xbrl.0000000000000002.weg", bytes);
  Schrijf(verzend + "Bewaard.xbrl.0000000000000003.weg", bytes);
  vyn::VoerVerwijderingenUit({"Bewaard"});
  Controleer(::access(bewaard.c_str(), F_OK) == 0);
  if (::access(ander.c_str(), F_OK) != 0)
    Controleer(gelezen && t.Pad == ander && t.Stempel == vyn::platform::StempelVan(st));
  std::filesystem::remove_all(notities);
  std::filesystem::remove(verzend + "Bewaard.xbrl.0000000000000003.weg");
  return 0;
}
