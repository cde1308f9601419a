#include "tools/controls/base_form.h"
#include "tools/controls/message_layer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "binding/binding_fakes.h"
#include "controls/control_fixture.h"
#include "controls/input_window.h"
#include "support/fake_presenter.h"
#include "tools/controls/toolkit_services.h"

using namespace vyn;
using namespace vyn::test;

namespace {

class Ontvanger : public QObject, public IBerichtOntvanger {
 public:
  void Bericht(TBericht& b) override {
    if (b.Msg == 999) throw std::runtime_error("kapot");
    ontvangen.push_back(b);
    b.Result = 7;
  }
  std::vector<TBericht> ontvangen;
};

}  // namespace

TEST(BerichtLaag, PostedMessagesArriveInOrderAfterTheCurrentOne) {
  Ontvanger o;
  PostBericht(&o, VM_ZETFOCUS, 1, 2);
  PostBericht(&o, VM_CYCLUSKLAAR);
  EXPECT_TRUE(o.ontvangen.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(o.ontvangen.size(), 2u);
  EXPECT_EQ(o.ontvangen[0], (TBericht{VM_ZETFOCUS, 1, 2, 0}));
  EXPECT_EQ(o.ontvangen[1].Msg, VM_CYCLUSKLAAR);

  // A sent message is handled at once and gives the handler's result.
  EXPECT_EQ(ZendBericht(&o, VM_WAARDEGEWIJZIGD, 0, 5 << 16), 7);
  EXPECT_EQ(o.ontvangen.size(), 3u);
}

TEST(BerichtLaag, AMessageForADestroyedReceiverIsDropped) {
  // Counts outside the receiver, which is gone when its message would come.
  struct Teller : Ontvanger {
    int* behandeld = nullptr;
    void Bericht(TBericht& b) override {
      ++*behandeld;
      Ontvanger::Bericht(b);
    }
  };
  int weg = 0;
  auto* o = new Teller;
  o->behandeld = &weg;
  Ontvanger blijft;
  PostBericht(o, VM_ZETFOCUS);
  PostBericht(&blijft, VM_CYCLUSKLAAR);
  delete o;
  QCoreApplication::processEvents();
  EXPECT_EQ(weg, 0);  // no handler ran on the freed receiver (the sanitizers see a touch)
  ASSERT_EQ(blijft.ontvangen.size(), 1u);  // the queue went on past it
  EXPECT_EQ(blijft.ontvangen[0].Msg, VM_CYCLUSKLAAR);
}

TEST(BerichtLaag, AnExceptionInAPostedHandlerGoesToTheApplicationHandler) {
  Ontvanger o;
  {
    ScopedDiensten diensten;
    PostBericht(&o, 999);
    PostBericht(&o, VM_ZETFOCUS);
    QCoreApplication::processEvents();
    EXPECT_EQ(diensten.fouten, (std::vector<std::string>{"kapot"}));
    EXPECT_EQ(o.ontvangen.size(), 1u);  // the next message still arrives
  }
  // The default handler shows the text in an error box.
  ScopedFakePresenter presenter;
  PostBericht(&o, 999);
  QCoreApplication::processEvents();
  ASSERT_EQ(presenter->getoond.size(), 1u);
  EXPECT_EQ(presenter->getoond[0].tekst, "kapot");
  EXPECT_EQ(presenter->getoond[0].soort, TMsgDlgType::mtError);
}

TEST(BerichtLaag, TabAndShiftTabAreReadFromKeyAndModifiers) {
  struct Geval {
    int key;
    Qt::KeyboardModifiers mods;
    TTabToets verwacht;
  };
  const Geval gevallen[] = {
      {Qt::Key_Tab, Qt::NoModifier, TTabToets::vooruit},
      {Qt::Key_Tab, Qt::ShiftModifier, TTabToets::terug},
      {Qt::Key_Backtab, Qt::ShiftModifier, TTabToets::terug},
      {Qt::Key_Backtab, Qt::NoModifier, TTabToets::terug},
      {Qt::Key_Tab, Qt::ControlModifier, TTabToets::geen},
      {Qt::Key_Tab, Qt::AltModifier, TTabToets::geen},
      {Qt::Key_Right, Qt::NoModifier, TTabToets::geen},
  };
  for (const auto& g : gevallen) {
    QKeyEvent e(QEvent::KeyPress, g.key, g.mods, QString());
    EXPECT_EQ(TabToets(&e), g.verwacht) << g.key << " " << g.mods.toInt();
  }
}

namespace {

// A control with an inner editor, as the grid has.
class SamengesteldControl : public QWidget {
 public:
  explicit SamengesteldControl(QWidget* ouder) : QWidget(ouder), editor(new QLineEdit(this)) {
    setFocusPolicy(Qt::StrongFocus);
    editor->setProperty(EigenschapDeelVanControl, true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(editor);
  }
  QLineEdit* editor;
};

struct FocusForm {
  FocusForm() {
    auto* l = new QVBoxLayout(&form);
    for (auto* w : std::initializer_list<QWidget*>{a, uit, verborgen, label, spin, b, grid}) l->addWidget(w);
    uit->setEnabled(false);
    verborgen->hide();
  }
  QWidget form;
  QLineEdit* a = new QLineEdit(&form);
  QLineEdit* uit = new QLineEdit(&form);
  QLineEdit* verborgen = new QLineEdit(&form);
  QLabel* label = new QLabel("tekst", &form);
  QSpinBox* spin = new QSpinBox(&form);
  QLineEdit* b = new QLineEdit(&form);
  SamengesteldControl* grid = new SamengesteldControl(&form);
};

}  // namespace

TEST(BerichtLaag, NextControlSkipsWhatCannotTakeTabFocusAndCountsPartsAsTheirControl) {
  FocusForm f;
  ASSERT_TRUE(ToonActief(f.form));

  struct Geval {
    QWidget* van;
    bool vorige;
    QWidget* verwacht;
  };
  const Geval gevallen[] = {
      {f.a, false, f.spin},      // disabled, hidden and label skipped
      {f.spin, false, f.b},      // the spin box's own edit is not a next control
      {f.b, true, f.spin},
      {f.b, false, f.grid},
      {f.grid, false, f.a},      // round to the first
      {f.a, true, f.grid},       // round to the last
      {f.grid->editor, false, f.a},
      {f.grid->editor, true, f.b},
  };
  for (const auto& g : gevallen) {
    g.van->setFocus();
    ZendVolgendeControl(f.a, g.vorige);
    EXPECT_EQ(FocusControl(&f.form), g.verwacht) << g.van->metaObject()->className() << " " << g.vorige;
  }
}

TEST(BerichtLaag, APostedNextControlCountsFromTheFocusWhenItIsHandled) {
  FocusForm f;
  ASSERT_TRUE(ToonActief(f.form));
  f.a->setFocus();
  PostVolgendeControl(f.a, false);
  EXPECT_EQ(FocusControl(&f.form), f.a);
  f.b->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(FocusControl(&f.form), f.grid);
}

// Entering a control is announced to the current form of its own window; a
// window without input of its own (a box over it) has that of the window that
// owns it. Another window's form hears nothing, and a control in no such
// window tells nobody.
TEST(BerichtLaag, EnteringIsAnnouncedToTheCurrentFormOfItsWindow) {
  Logboek log;
  FakeForm form(log);
  FakeForm ander(log);
  test::InvoerVenster venster(form);
  test::InvoerVenster anderVenster(ander);
  auto* e = new QLineEdit(&venster);
  QWidget doos(&venster, Qt::Dialog);
  auto* d = new QLineEdit(&doos);
  QWidget los;
  auto* l = new QLineEdit(&los);
  EXPECT_EQ(InvoerStaatVan(e), &venster.staat);
  EXPECT_EQ(InvoerStaatVan(d), &venster.staat);
  EXPECT_EQ(InvoerStaatVan(l), nullptr);

  AnnonceerControl(e);
  AnnonceerControl(d);
  AnnonceerControl(l);
  ASSERT_EQ(form.berichten.size(), 2u);
  EXPECT_EQ(form.berichten[0].first, form.Handvat());
  EXPECT_EQ(form.berichten[0].second, (TBericht{VM_CONTROLBETREDEN, reinterpret_cast<std::uintptr_t>(e), 0, 0}));
  EXPECT_EQ(form.berichten[1].second.WParam, reinterpret_cast<std::uintptr_t>(d));
  EXPECT_TRUE(ander.berichten.empty());

  venster.staat.HuidigForm = nullptr;
  AnnonceerControl(e);  // no current form: nobody to tell
  EXPECT_EQ(log.size(), 2u);
}

TEST(BerichtLaag, TheBeepServiceIsReplaceable) {
  ScopedDiensten diensten;
  Piep();
  Piep();
  EXPECT_EQ(diensten.Piepjes(), 2);
}
