/*
 * Builds a gift-tax message for tests from fixed 2021 and 2020 period parameters and one holder of
 * cube '6' whose tax data carries the given prefix. The constructor starts the builder on the line
 * buffer and hands it the holder. A test then passes a write callback to Bouw; during the build,
 * the builder calls the holder's WriteData, which runs that callback. Tekst joins the lines the
 * builder produced.
 */
#pragma once
// A builder with one gift-tax holder whose facts a test writes itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/filing/gift_taxonomy.h"
#include "app/filing/gift_writer.h"
#include "tools/xbrl/builder.h"

namespace vyn::test {

class TTestHolder : public xbrl::TXBRL_Custom {
 public:
  explicit TTestHolder(char cube) : TXBRL_Custom(cube) {}
  std::function<bool(TTestHolder&)> Schrijf;
  // Without a callback the holder succeeds and writes no facts.
  bool WriteData() override { return Schrijf ? Schrijf(*this) : true; }

 protected:
  void DefineTaxData() override {
    // Only cube '6' gets the gift-tax data; that is the cube the fixture creates.
    if (cube_ == '6') taxData_ = std::make_unique<filing::TSchenken_Custom>();
  }
};

struct TTestBouw {
  std::vector<std::string> regels;
  xbrl::TXParams params{20};
  filing::TSchenkenXBuilder builder;  // the gift message's own, with its entry point
  // Non-owning; it is taken before ownership moves to the builder and stays valid while the
  // builder lives.
  TTestHolder* holder = nullptr;

  // With serial 3 instead of -1, context names gain "03", as CompanySerialAndScenario shows.
  explicit TTestBouw(const std::string& prefix = "sOntvanger", int32_t serial = -1) {
    params.Finum1 = "123456782";
    params.HuidigBegin = "2021-01-01";
    params.HuidigEind = "2021-12-31";
    params.VorigBegin = "2020-01-01";
    params.VorigEind = "2020-12-31";
    params.DitJaar = params.VolgJaar = "2021";
    builder.Start(regels, params);
    auto h = xbrl::TXBRL_Custom::Maak<TTestHolder>('6');
    h->TaxData()->Prefix = prefix;
    // The raw pointer is read before std::move empties h.
    holder = h.get();
    builder.AddHolder(std::move(h), "", serial);
  }
  xbrl::TTaxData& td() { return *holder->TaxData(); }
  // The document as the send command saves it.
  std::string Tekst() const {
    std::string t;
    // Lines are joined with CRLF and no separator comes before the first line.
    for (size_t i = 0; i < regels.size(); ++i) t += (i ? "\r\n" : "") + regels[i];
    while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
    return t;
  }
  // Returns the builder's result; a failed write in the callback makes it false.
  bool Bouw(std::function<bool(TTestHolder&)> schrijf) {
    holder->Schrijf = std::move(schrijf);
    return builder.Bouw();
  }
};

}  // namespace vyn::test
