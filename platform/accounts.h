#pragma once
// The system's accounts and groups as the layer asks after them: an
// account's or group's name for a message, the accounts a group holds, and
// whether a group is this account's own private group. Each lookup can be
// replaced for tests.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vyn::platform {

// An account for inside a message: "de gebruiker jan" (its number when it
// has no name); its bare name; a group's name (its number when it has none).
std::string GebruikerTekst(uid_t uid);
std::string GebruikerNaam(uid_t uid);
std::string GroepNaam(gid_t gid);

// The group is this account's own: the private group a desktop gives each
// account, which a mask of 002 makes folders writable for. Known by the
// convention, not by who the databases list: a directory service rarely
// lists every account, so an office's shared primary group ("staf") would
// pass for private. It is named as the account and is its primary group,
// and no other account is listed in it or has it as primary group. A group
// that cannot be looked up is nobody's own.
bool IsPriveGroep(gid_t gid);

// The accounts that belong to a group: its members and the accounts whose
// primary group it is; false for a group that is not known. Unset: the
// system's account and group databases. For tests; returns the previous one.
using TGroepsLeden = std::function<bool(gid_t groep, std::vector<uid_t>& leden)>;
TGroepsLeden ZetGroepsLeden(TGroepsLeden f);

// An account's name and primary group, and a group's name (false: not
// known). Unset: the system's databases. For tests; returns the previous
// ones. While any lookup is replaced, IsPriveGroep asks anew each time,
// unless onthouden: then it keeps its answers for the run as it does with
// the system's databases. Replacing a lookup forgets what it kept.
struct TAccountGegevens {
  std::function<bool(uid_t account, std::string& naam, gid_t& primaireGroep)> account;
  std::function<bool(gid_t groep, std::string& naam)> groep;
  bool onthouden = false;
};
TAccountGegevens ZetAccountGegevens(TAccountGegevens g);

// Where the accounts of a group are found: an account by its name (false:
// none known by it, or no answer), and the accounts whose primary group a
// group is, added to leden.
struct TGroepsBronnen {
  std::function<bool(const std::string& naam, uid_t& uid)> zoekNaam;
  std::function<void(gid_t groep, std::vector<uid_t>& leden)> metPrimaireGroep;
};
// The accounts of the group whose member list holds namen: each name as
// zoekNaam gives it (a name it does not give counts as another account,
// uid -1), then the accounts whose primary group it is.
std::vector<uid_t> GroepsLedenVan(gid_t groep, const std::vector<std::string>& namen, const TGroepsBronnen& bronnen);

}  // namespace vyn::platform
