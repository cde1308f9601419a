#pragma once
// Which accounts belong to a group, as the file layer asks it: a folder
// whose group only this account belongs to counts as this account's own.
#include <sys/types.h>
#include <unistd.h>

#include <vector>

#include "platform/shared_folder.h"
#include "support/child_process.h"
#include "platform/accounts.h"

namespace vyn::test {

// While it lives, every group has another account beside this one, so a
// folder its group may write is one another account may write, whatever
// group the test's folders get (the account running the tests may have a
// private group of its own).
class TGroepenMetEenAnder {
 public:
  TGroepenMetEenAnder()
      : vorige_(platform::ZetGroepsLeden([](gid_t, std::vector<uid_t>& leden) {
          leden = {::geteuid(), AnderAccount};
          return true;
        })) {}
  ~TGroepenMetEenAnder() { platform::ZetGroepsLeden(std::move(vorige_)); }
  TGroepenMetEenAnder(const TGroepenMetEenAnder&) = delete;
  TGroepenMetEenAnder& operator=(const TGroepenMetEenAnder&) = delete;

 private:
  platform::TGroepsLeden vorige_;
};

}  // namespace vyn::test
