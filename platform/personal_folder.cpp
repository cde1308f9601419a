#include "platform/personal_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/path_text.h"

namespace vyn::platform {

namespace {

// The personal folder judged once (ZetEigenMap): the folder held, the
// names below it that did not stand yet, or the refusal.
struct TEigenMapStand {
  std::deque<std::string> delen;  // of pad, "." left out
  std::string pad;                // as given, without "/" at the end
  std::string normaal;            // "/" and its parts joined
  std::string ankerPad;           // the folder held, as a path
  TFd anker;
  std::vector<std::string> rest;
  int fout = 0;
  std::shared_ptr<const std::vector<std::string>> namen;
};

std::mutex& EigenSlot() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const TEigenMapStand>& EigenStand() {
  static std::shared_ptr<const TEigenMapStand> s;
  return s;
}

std::deque<std::string> DelenZonderPunt(std::string_view pad) {
  std::deque<std::string> delen = PadDelen(pad);
  std::erase(delen, ".");
  return delen;
}

// The personal folder as set when pad lies at or below it, with pad's
// parts; nothing for any other path.
std::shared_ptr<const TEigenMapStand> EigenStandVan(const std::string& pad, std::deque<std::string>& delen) {
  std::shared_ptr<const TEigenMapStand> s;
  {
    const std::lock_guard<std::mutex> vast(EigenSlot());
    s = EigenStand();
  }
  if (!s || pad.empty() || pad.front() != '/') return nullptr;
  // Most paths are written plainly (no "//", "." or ".." parts): their text
  // alone tells that they lie elsewhere.
  const bool eenvoudig = pad.find("//") == std::string::npos && pad.find("/./") == std::string::npos &&
                         pad.find("/../") == std::string::npos && !pad.ends_with("/.") && !pad.ends_with("/..");
  const std::string& n = s->normaal;
  if (eenvoudig && n.size() > 1 &&
      (pad.compare(0, n.size(), n) != 0 || (pad.size() > n.size() && pad[n.size()] != '/')))
    return nullptr;
  delen = DelenZonderPunt(pad);
  if (delen.size() < s->delen.size() || !std::equal(s->delen.begin(), s->delen.end(), delen.begin())) return nullptr;
  // What the user keeps beside the personal files is reached as any path is.
  if (delen.size() > s->delen.size() &&
      std::find(s->namen->begin(), s->namen->end(), delen[s->delen.size()]) == s->namen->end())
    return nullptr;
  return s;
}

}  // namespace

int EigenMapBegin(const std::string& pad, TEigenBegin& b) {
  std::deque<std::string> delen;
  const std::shared_ptr<const TEigenMapStand> s = EigenStandVan(pad, delen);
  if (!s) return 0;
  b.pad = s->pad;
  if (s->fout) return s->fout;
  b.fd.Zet(::fcntl(s->anker.fd, F_DUPFD_CLOEXEC, 0));
  if (b.fd.fd < 0) return errno;
  b.gedaan = s->ankerPad == "/" ? "/" : s->ankerPad + "/";
  b.delen.assign(s->rest.begin(), s->rest.end());
  b.delen.insert(b.delen.end(), delen.begin() + static_cast<long>(s->delen.size()), delen.end());
  b.eigen = s->rest.size();
  b.binnen = delen.size() > s->delen.size();
  b.namen = s->namen;
  return 0;
}

int EigenMapWeigering(const std::string& pad) {
  std::deque<std::string> delen;
  const std::shared_ptr<const TEigenMapStand> s = EigenStandVan(pad, delen);
  return s ? s->fout : 0;
}

void ZetEigenMap(const std::string& pad, int anker, std::vector<std::string> rest, int fout,
                 std::vector<std::string> namen) {
  auto s = std::make_shared<TEigenMapStand>();
  s->pad = ZonderSlashAchteraan(pad);
  s->delen = DelenZonderPunt(s->pad);
  s->normaal = "/" + (s->delen.empty() ? std::string() : PadVanDelen(s->delen));
  s->anker.Zet(anker);
  s->rest = std::move(rest);
  s->fout = fout;
  s->namen = std::make_shared<const std::vector<std::string>>(std::move(namen));
  // The folder held is the personal folder less the names still to come.
  std::deque<std::string> boven = s->delen;
  for (std::size_t i = 0; i < s->rest.size() && !boven.empty(); ++i) boven.pop_back();
  s->ankerPad = "/" + (boven.empty() ? std::string() : PadVanDelen(boven));
  const std::lock_guard<std::mutex> vast(EigenSlot());
  EigenStand() = std::move(s);
}

bool EigenMapGeldig(const std::string& pad) {
  const std::lock_guard<std::mutex> vast(EigenSlot());
  const std::shared_ptr<const TEigenMapStand>& s = EigenStand();
  if (!s || s->pad != ZonderSlashAchteraan(pad)) return false;
  if (s->fout) return true;
  // A folder removed since has no links left: what is made now goes elsewhere.
  struct stat st {};
  return ::fstat(s->anker.fd, &st) == 0 && st.st_nlink > 0;
}

void LaatEigenMapLos() {
  const std::lock_guard<std::mutex> vast(EigenSlot());
  EigenStand().reset();
}

}  // namespace vyn::platform
