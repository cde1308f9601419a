#include "platform/accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace vyn::platform {

namespace {

TGroepsLeden& GroepsLeden() {
  static TGroepsLeden f;
  return f;
}

TAccountGegevens& AccountGegevens() {
  static TAccountGegevens g;
  return g;
}

// What IsPriveGroep found, per account and group, and the lock it is
// reached under from any thread: asked once per group, as memberships do not
// change while the program runs.
std::mutex& GezienSlot() {
  static std::mutex slot;
  return slot;
}
std::map<std::pair<uid_t, gid_t>, bool>& Gezien() {
  static std::map<std::pair<uid_t, gid_t>, bool> gezien;
  return gezien;
}

void VergeetGezien() {
  const std::lock_guard<std::mutex> vast(GezienSlot());
  Gezien().clear();
}

// The system's account database: a name looked up by itself (directory
// accounts too), and the accounts whose primary group gid is (only those a
// walk of all accounts lists).
TGroepsBronnen SysteemBronnen() {
  TGroepsBronnen b;
  b.zoekNaam = [](const std::string& naam, uid_t& uid) {
    std::vector<char> buf(1 << 16);
    struct passwd pw {}, *pwp = nullptr;
    if (::getpwnam_r(naam.c_str(), &pw, buf.data(), buf.size(), &pwp) != 0 || !pwp) return false;
    uid = pwp->pw_uid;
    return true;
  };
  // One cursor per process: walked only under IsPriveGroep's lock.
  b.metPrimaireGroep = [](gid_t gid, std::vector<uid_t>& leden) {
    std::vector<char> buf(1 << 16);
    ::setpwent();
    struct passwd pw {}, *pwp = nullptr;
    while (::getpwent_r(&pw, buf.data(), buf.size(), &pwp) == 0 && pwp)
      if (pwp->pw_gid == gid) leden.push_back(pwp->pw_uid);
    ::endpwent();
  };
  return b;
}

// The accounts of a group from the system's databases. False when the group
// is unknown.
bool LedenUitDatabank(gid_t gid, std::vector<uid_t>& leden) {
  leden.clear();
  std::vector<char> buf(1 << 16);
  struct group gr {}, *grp = nullptr;
  if (::getgrgid_r(gid, &gr, buf.data(), buf.size(), &grp) != 0 || !grp) return false;
  std::vector<std::string> namen;
  for (char** lid = grp->gr_mem; lid && *lid; ++lid) namen.emplace_back(*lid);
  leden = GroepsLedenVan(gid, namen, SysteemBronnen());
  return true;
}

// An account's name and primary group. False when it is not known.
bool AccountVan(uid_t uid, std::string& naam, gid_t& groep) {
  if (AccountGegevens().account) return AccountGegevens().account(uid, naam, groep);
  std::vector<char> buf(16384);
  struct passwd pw {}, *pwp = nullptr;
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &pwp) != 0 || !pwp) return false;
  naam = pwp->pw_name;
  groep = pwp->pw_gid;
  return true;
}

// A group's name. False when it is not known.
bool GroepsNaamVan(gid_t gid, std::string& naam) {
  if (AccountGegevens().groep) return AccountGegevens().groep(gid, naam);
  std::vector<char> buf(16384);
  struct group gr {}, *grp = nullptr;
  if (::getgrgid_r(gid, &gr, buf.data(), buf.size(), &grp) != 0 || !grp) return false;
  naam = grp->gr_name;
  return true;
}

// Whether gid is the private group of account ik; nothing when a lookup
// gave no answer (a directory service that is away for a moment), which is
// asked again next time.
std::optional<bool> PriveOordeel(uid_t ik, gid_t gid) {
  std::string ikNaam, groepNaam;
  gid_t primair = 0;
  if (!AccountVan(ik, ikNaam, primair)) return std::nullopt;
  if (primair != gid) return false;
  if (!GroepsNaamVan(gid, groepNaam)) return std::nullopt;
  if (groepNaam != ikNaam) return false;
  std::vector<uid_t> leden;
  if (!(GroepsLeden() ? GroepsLeden()(gid, leden) : LedenUitDatabank(gid, leden))) return std::nullopt;
  return std::all_of(leden.begin(), leden.end(), [&](uid_t u) { return u == ik; });
}

}  // namespace

std::string GebruikerNaam(uid_t uid) {
  std::string naam;
  gid_t groep = 0;
  return AccountVan(uid, naam, groep) ? naam : std::to_string(uid);
}

std::string GebruikerTekst(uid_t uid) { return "de gebruiker " + GebruikerNaam(uid); }

std::string GroepNaam(gid_t gid) {
  std::string naam;
  return GroepsNaamVan(gid, naam) ? naam : std::to_string(gid);
}

bool IsPriveGroep(gid_t gid) {
  const uid_t ik = ::geteuid();
  if ((GroepsLeden() || AccountGegevens().account || AccountGegevens().groep) && !AccountGegevens().onthouden)
    return PriveOordeel(ik, gid).value_or(false);
  const std::lock_guard<std::mutex> vast(GezienSlot());
  const auto sleutel = std::make_pair(ik, gid);
  if (const auto it = Gezien().find(sleutel); it != Gezien().end()) return it->second;
  const std::optional<bool> oordeel = PriveOordeel(ik, gid);
  if (!oordeel) return false;
  return Gezien()[sleutel] = *oordeel;
}

TGroepsLeden ZetGroepsLeden(TGroepsLeden f) {
  VergeetGezien();
  return std::exchange(GroepsLeden(), std::move(f));
}

TAccountGegevens ZetAccountGegevens(TAccountGegevens g) {
  VergeetGezien();
  return std::exchange(AccountGegevens(), std::move(g));
}

std::vector<uid_t> GroepsLedenVan(gid_t groep, const std::vector<std::string>& namen, const TGroepsBronnen& bronnen) {
  std::vector<uid_t> leden;
  // A listed name the database does not give is somebody all the same.
  for (const std::string& naam : namen) {
    uid_t uid = 0;
    leden.push_back(bronnen.zoekNaam && bronnen.zoekNaam(naam, uid) ? uid : static_cast<uid_t>(-1));
  }
  if (bronnen.metPrimaireGroep) bronnen.metPrimaireGroep(groep, leden);
  return leden;
}

}  // namespace vyn::platform
