// A whole building entered from the keyboard's handlers, page 1 to page 4, without a
// screen: a new project, two floors, three units, spaces with radiators and unit
// heaters, walls of every kind (a false ceiling, a floor on the ground with its
// perimeter, a window through the type chooser, a wall through the U-value calculator),
// a unit renumbered and a space renamed after their walls exist, a space's indoor
// temperature changed. Then the calculation garma-cli runs, over the folder, gives the
// loads worked out by hand below.
//
// The project: number 5 in Saqqez (shahrg.db: 4996 ft, -2 F), indoor 70 F, safety factor
// 10 %, hot water 180 F; U-values walls 0.3 / 0.4, windows 1.23 / 0.65, doors 0.45 / 0.7,
// roofs 0.2 / 0.25 (outside / inside).
//   Ga = 0.96 + 996 x (0.95 - 0.96) / 1000 = 0.95004 (the 12 F column: -2 F is colder)
//   Tg = 55 + (-2) / 2 = 54
//   air factor c = 0.95004 x 0.01805 = 0.017148222
#include <QComboBox>

#include "calc/heat_load_run.h"
#include "entry/ui/entry_ui_test_support.h"
#include "entry/ui/space_page.h"
#include "entry/ui/type_chooser.h"
#include "entry/ui/unit_page.h"
#include "entry/ui/wall_page.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/label_button.h"
#include "store/project_reader.h"

namespace entry {
namespace {

using testing::EntryWindowsTest;

class BuildingStoryTest : public EntryWindowsTest {
 protected:
  BuildingStoryTest() : EntryWindowsTest(false) {}

  void expectNoMessages(const char* where) {
    EXPECT_TRUE(dialogs.messages().isEmpty()) << where << ": " << dialogs.messages().join("|").toStdString();
    EXPECT_TRUE(dialogs.errors().isEmpty()) << where << ": " << dialogs.errors().join("|").toStdString();
    dialogs.clear();
  }

  // A list item chosen as the user chooses it (the page hears "activated").
  static void choose(QComboBox* list, int item) {
    list->setCurrentIndex(item);
    emit list->activated(item);
  }

  void addUnit(TForm8& p, const char* floor, const char* number, const char* height, const char* factor,
               const char* safety) {
    p.Bt1Click();
    p.Edit1->setText(floor);
    p.DE2->setText(number);
    p.De6->setBoxText(height);
    p.De7->setBoxText(factor);
    p.De4->setBoxText(safety);
    p.Bt3Click();
    expectNoMessages(number);
  }

  void selectUnit(double floor, double number) { ASSERT_TRUE(DM1->Table3.locate("Tabage;Shvahed", {floor, number})); }
  void selectSpace(const std::string& name) { ASSERT_TRUE(DM1->Table4.locate("Faza", {name})); }

  // A new wall of KIND with its lists and boxes; the state and orientation lists only
  // when given (>= 0).
  void addWall(TForm10& p, int kind, int state, int orientation, const char* area, const char* temperature = nullptr) {
    p.Bt1Click();
    choose(p.ComboBox1, kind);
    if (state >= 0) choose(kind == 4 ? p.ComboBox5 : p.ComboBox2, state);
    if (orientation >= 0) choose(kind == 3 ? p.ComboBox4 : p.ComboBox3, orientation);
    p.DE1->setBoxText(area);
    if (temperature) p.de2->setBoxText(temperature);
  }

  void saveWall(TForm10& p, const char* what) {
    p.Bt3Click();
    expectNoMessages(what);
    EXPECT_FALSE(p.editing()) << what;
  }
};

TEST_F(BuildingStoryTest, AWholeBuildingEnteredPageByPageGivesTheLoadsWorkedByHand) {
  // ---- page 1: the project
  openPage();
  Form2->Bt1Click();
  fillValidProject("5", QStringLiteral("سقز"));
  Form2->De13->setBoxText("70");
  Form2->De14->setBoxText("10");
  Form2->De15->setBoxText("180");
  const QString u[] = {"0.3", "0.4", "1.23", "0.65", "0.45", "0.7", "0.2", "0.25"};
  ui::DBEdit* uBoxes[] = {Form2->De5, Form2->De6,  Form2->DE7,  Form2->De8,
                          Form2->De9, Form2->De10, Form2->De11, Form2->De12};
  for (int i = 0; i < 8; ++i) uBoxes[i]->setBoxText(u[i]);
  Form2->Bt4Click();
  expectNoMessages("project");
  ASSERT_TRUE(Form2->Bt6->isEnabled()) << "page 2 is reachable";

  // ---- page 2: two floors, three units (floor 1's unit first numbered 3)
  dialogs.answerNextModal<TForm8>([&](TForm8& p2) {
    EXPECT_EQ(p2.DBGrid1->shownRowCount(), 0);
    addUnit(p2, "0", "1", "10", "0", "10");
    addUnit(p2, "0", "2", "10", "0", "15");
    addUnit(p2, "1", "3", "10", "3", "10");
    EXPECT_EQ(p2.DBGrid1->shownRowCount(), 3);

    // ---- page 3 on unit (0, 1): the hall, radiators 600*150
    selectUnit(0, 1);
    dialogs.answerNextModal<TForm9>([&](TForm9& p3) {
      p3.Bt1Click();
      EXPECT_EQ(p3.DBEdit6->text(), "70") << "the project's indoor temperature";
      EXPECT_EQ(p3.DBEdit5->text(), "-2") << "the project's outdoor temperature";
      EXPECT_EQ(p3.DBEdit9->text(), "10") << "the unit's floor height";
      p3.e1->setText(QStringLiteral("هال"));
      p3.DBEdit7->setBoxText("200");
      p3.DBEdit10->setBoxText("1");
      choose(p3.ComboBox2, 0);
      EXPECT_FALSE(p3.PanelRad->isHidden());
      p3.ComboBox3->setEditText("600*150");
      EXPECT_EQ(p3.ERad[0]->text(), "393");
      p3.Bt4Click();
      expectNoMessages("hall");

      // ---- page 4 on the hall
      selectSpace("هال");
      dialogs.answerNextModal<TForm10>([&](TForm10& p4) {
        // External north wall, 100 sq.ft, the project's outside wall U-value.
        addWall(p4, 0, 1, 0, "100");
        EXPECT_EQ(p4.de3->text(), "0.3");
        EXPECT_EQ(p4.de2->text(), "-2");
        saveWall(p4, "north wall");
        // External north window, 20 sq.ft, double glazing from the window chooser.
        addWall(p4, 1, 1, 0, "20");
        EXPECT_EQ(p4.de3->text(), "1.23");
        p4.de3F5();
        ASSERT_EQ(p4.openChooserWidget(), p4.windowChooser);
        p4.windowChooser->mark(2);
        emit p4.windowChooser->confirmed(2);
        EXPECT_EQ(p4.openChooserWidget(), nullptr);
        EXPECT_EQ(p4.de3->text(), "0.65");
        saveWall(p4, "window");
        // The floor on the ground, 30 ft of exposed perimeter.
        addWall(p4, 4, 0, -1, "200");
        EXPECT_FALSE(p4.perimeterRow->isHidden());
        EXPECT_TRUE(p4.uValueRow->isHidden());
        p4.DE7->setBoxText("30");
        saveWall(p4, "floor on the ground");
        EXPECT_EQ(p4.DBGrid1->shownRowCount(), 3);
      });
      p3.Bt6Click();
      expectNoMessages("back on page 3");
    });
    p2.Bt6Click();
    expectNoMessages("back on page 2");

    // ---- page 3 on unit (0, 2): a workshop heated by one unit heater at 900 rpm
    selectUnit(0, 2);
    dialogs.answerNextModal<TForm9>([&](TForm9& p3) {
      p3.Bt1Click();
      p3.e1->setText(QStringLiteral("سالن كار"));  // a name not yet in the catalogue
      p3.DBEdit6->setBoxText("65");
      p3.DBEdit7->setBoxText("400");
      p3.DBEdit8->setBoxText("1000");
      p3.DBEdit9->setBoxText("9.5");  // a decimal height: V_ = 9.5 x 400 = 3800
      p3.DBEdit10->setBoxText("1");
      choose(p3.ComboBox2, 1);
      EXPECT_FALSE(p3.PanelUH->isHidden());
      EXPECT_TRUE(p3.PanelRad->isHidden());
      choose(p3.ComboBox1, 1);
      p3.EUn1->setText("1");
      p3.Bt4Click();
      expectNoMessages("workshop");
      EXPECT_EQ(DM1->Table4.fieldByName("V_").asFloat(), 3800);
      EXPECT_EQ(DM1->Table4.fieldByName("E_Rad").asInteger(), 0);

      selectSpace("سالن كار");
      dialogs.answerNextModal<TForm10>([&](TForm10& p4) {
        // External west wall, 150 sq.ft; its U-value from the calculator (outside wall,
        // surface resistance 0.85): 10" common brick 2.0 + 1" glass wool 2.5 + 0.75"
        // cement mortar 0.15 = 4.65; 1.1 / (4.65 + 0.85) = 0.2.
        addWall(p4, 0, 1, 3, "150");
        dialogs.answerNextModal<TForm4>([](TForm4& calculator) {
          EXPECT_EQ(calculator.Label23->text(), QStringLiteral("ديوار خارجي"));
          calculator.Edits[0]->setText("10");
          calculator.Edits[16]->setText("1");
          calculator.Edits[6]->setText("0.75");
          calculator.compute();
        });
        p4.de3F5();
        EXPECT_EQ(p4.de3->text(), "0.2");
        saveWall(p4, "west wall");
        // Internal metal door, 21 sq.ft, 50 F on its other side: the temperature box shows
        // the room's temperature and what is typed is stored as the other side's.
        addWall(p4, 2, 0, 0, "21");
        EXPECT_EQ(p4.de2->text(), "65");
        p4.de2->setBoxText("50");
        EXPECT_EQ(p4.de3->text(), "0.7");
        p4.de3F5();
        ASSERT_EQ(p4.openChooserWidget(), p4.doorChooser);
        p4.doorChooser->mark(8);
        emit p4.doorChooser->confirmed(8);
        EXPECT_EQ(p4.de3->text(), "1.2");
        saveWall(p4, "door");
        // External normal roof, 400 sq.ft.
        addWall(p4, 3, 1, -1, "400");
        EXPECT_EQ(p4.ComboBox4->currentIndex(), 0) << "a roof type not chosen is a normal roof";
        EXPECT_EQ(p4.de3->text(), "0.2");
        saveWall(p4, "roof");
      });
      p3.Bt6Click();
      expectNoMessages("back on page 3");
    });
    p2.Bt6Click();
    expectNoMessages("back on page 2");

    // ---- page 3 on unit (1, 3): a bedroom, first named "اتاق خواب 1", radiators 500*200
    selectUnit(1, 3);
    dialogs.answerNextModal<TForm9>([&](TForm9& p3) {
      p3.Bt1Click();
      p3.e1->setText(QStringLiteral("اتاق خواب 1"));
      p3.DBEdit7->setBoxText("150");
      p3.DBEdit10->setBoxText("1");
      choose(p3.ComboBox2, 0);
      p3.ComboBox3->setEditText("500*200");
      p3.Bt4Click();
      expectNoMessages("bedroom");

      selectSpace("اتاق خواب 1");
      dialogs.answerNextModal<TForm10>([&](TForm10& p4) {
        // External east wall, 120 sq.ft.
        addWall(p4, 0, 1, 2, "120");
        saveWall(p4, "east wall");
        // External false ceiling: 150 sq.ft at the inside roof's U-value facing the room,
        // 150 sq.ft at the outside roof's facing the outside.
        addWall(p4, 3, 1, 1, "150");
        EXPECT_FALSE(p4.falseCeilingRows->isHidden());
        EXPECT_EQ(p4.de3->text(), "0.25");
        EXPECT_EQ(p4.de6->text(), "0.2");
        EXPECT_EQ(p4.de5->text(), "70") << "the room side starts at the space's temperature";
        p4.de4->setBoxText("150");
        saveWall(p4, "false ceiling");
        // A floor off the ground over an unheated space at 50 F.
        addWall(p4, 4, -1, -1, "150");
        EXPECT_EQ(p4.ComboBox5->currentIndex(), 1) << "a floor state not chosen is off the ground";
        EXPECT_EQ(p4.de3->text(), "0.2");
        p4.de2->setBoxText("50");
        saveWall(p4, "floor off the ground");
        EXPECT_EQ(p4.DBGrid1->shownRowCount(), 3);
      });
      p3.Bt6Click();
      expectNoMessages("back on page 3");

      // Renamed, and warmer: its walls follow the new name and take the new temperature.
      selectSpace("اتاق خواب 1");
      p3.Bt2Click();
      p3.e1->setText(QStringLiteral("اتاق خواب"));
      p3.DBEdit6->setBoxText("72");
      p3.Bt4Click();
      expectNoMessages("bedroom renamed");
    });
    p2.Bt6Click();
    expectNoMessages("back on page 2");

    // Floor 1's unit renumbered 1: its space and walls go along.
    selectUnit(1, 3);
    p2.Bt2Click();
    EXPECT_EQ(p2.Edit1->text(), "1");
    EXPECT_EQ(p2.DE2->text(), "3");
    p2.DE2->setText("1");
    p2.Bt3Click();
    expectNoMessages("unit renumbered");
  });
  Form2->Bt6Click();
  expectNoMessages("pages");

  // ---- the calculation over the folder, as garma-cli calc reads it
  restartProgram();
  store::BookletCursors cursors(*DM1);
  const calc::ProjectInput input = store::readProject(*DM1, cursors, 5);
  std::size_t units = 0, spaces = 0, walls = 0;
  for (const calc::FloorInput& f : input.floors)
    for (const calc::UnitInput& u : f.units) {
      ++units;
      for (const calc::SpaceInput& s : u.spaces) {
        ++spaces;
        walls += s.walls.size();
      }
    }
  ASSERT_EQ(units, 3u);
  ASSERT_EQ(spaces, 3u);
  ASSERT_EQ(walls, 9u) << "every wall under its space's final keys";
  const calc::ProjectResult r = calc::runProject(input, 0);
  ASSERT_EQ(r.floors.size(), 2u);

  // Hall, unit (0, 1): Ti 70, To -2 (difference 72), V = 10 x 200 = 2000.
  //   north wall     100 x 0.3 x 72 x 1.1              = 2376
  //   north window    20 x 0.65 x 72                   =  936
  //   floor, ground  0.6 x 30 x 72 + 0.05 x 200 x (70 - 54) = 1296 + 160 = 1456
  //   walls 4768; Qi = 72 x 2000 x 1 x 0.017148222 = 2469.343968
  //   Qh = 7237.343968; Qs = 1.1 x Qh = 7961.0783648
  //   radiator F at 70 F room, 180 F water: rows 176 and 185 at 70 F are
  //   1 - 2/3.6 x 0.04 = 0.97778 and 1.11 - 0.02222 = 1.08778; F = 0.97778 + 4/9 x 0.11
  //   = 1.02667; sections = 7237.34 / (393 x 1.02667) = 17.94 -> 18
  //   surface 18 x 0.23 = 4.14, length 18 x 45 = 810, water 18 x 0.246 = 4.428 shown
  //   to 2 decimals as 4.43, weight 18 x 2.2 = 39.6
  // Workshop, unit (0, 2): Ti 65 (difference 67), V = 3800.
  //   west wall      150 x 0.2 x 67 x 1.05             = 2110.5
  //   door (inside)   21 x 1.2 x (65 - 50)             =  378
  //   roof           400 x 0.2 x 67                    = 5360
  //   walls 7848.5; Qi = 67 x 3800 x 0.017148222 = 4365.9373212
  //   Qh = 12214.4373212; Qs = 1.15 x Qh - 1000 = 13046.602919
  //   unit heater: air (65 - 2) / 2 = 31.5 F, water 180 F: F = 1.33 + 0.15 x (1.21 - 1.33)
  //   = 1.312; one unit rated for 12214.437 / (1.312 x 1) = 9309.8 -> 9310 Btu/h; at
  //   900 rpm the first model above it is K-U20 (28623 Btu/h)
  // Bedroom, unit (1, 1): Ti 72, To -2 (difference 74), V = 1500, Z_ertefa 3 %.
  //   east wall      120 x 0.3 x 74 x 1.1              = 2930.4
  //   false ceiling  C1 = 150 x 0.25 = 37.5, C2 = 150 x 0.2 = 30;
  //                  Tv = (72 x 37.5 - 2 x 30) / 67.5 = 39.111; 37.5 x (72 - 39.111) = 1233.333
  //   floor, off     150 x 0.2 x (72 - 50)             =  660
  //   walls 4823.7333; Qi = 74 x 1500 x 0.017148222 = 1903.452642
  //   Qh = 6727.185975; Qs = 1.03 x 1.1 x Qh = 7621.90171
  //   radiator F at 72 F: rows 176 and 185 are 0.96 - 0.4/5.4 x 0.07 = 0.95481 and
  //   1.07 - 0.00519 = 1.06481; F = 0.95481 + 4/9 x 0.11 = 1.00370;
  //   sections = 6727.19 / (440 x 1.0037) = 15.23 -> 15, odd -> 16
  // Floor 0: 7961.078 + 13046.603 = 21007.68; floor 1: 7621.90; building 28629.58.
  const calc::FloorResult& ground = r.floors[0];
  const calc::FloorResult& first = r.floors[1];
  EXPECT_EQ(ground.Tabage, 0);
  EXPECT_EQ(first.Tabage, 1);
  const auto groundUnits = r.unitsOf(ground);
  ASSERT_EQ(groundUnits.size(), 2u);
  const auto hallSpaces = r.spacesOf(groundUnits[0]);
  const auto workshopSpaces = r.spacesOf(groundUnits[1]);
  const auto firstUnits = r.unitsOf(first);
  ASSERT_EQ(firstUnits.size(), 1u);
  EXPECT_EQ(firstUnits[0].Shvahed, 1) << "renumbered";
  const auto bedroomSpaces = r.spacesOf(firstUnits[0]);
  ASSERT_EQ(hallSpaces.size(), 1u);
  ASSERT_EQ(workshopSpaces.size(), 1u);
  ASSERT_EQ(bedroomSpaces.size(), 1u);
  const calc::SpaceResult& hall = hallSpaces[0];
  const calc::SpaceResult& workshop = workshopSpaces[0];
  const calc::SpaceResult& bedroom = bedroomSpaces[0];

  EXPECT_EQ(hall.wallCount, 3);
  EXPECT_NEAR(hall.Qh, 7237.343968, 1e-6);
  EXPECT_NEAR(hall.Qs, 7961.0783648, 1e-6);
  ASSERT_TRUE(hall.emitter.radiator);
  EXPECT_EQ(hall.emitter.radiator->sections, 18);
  EXPECT_EQ(hall.emitter.radiator->model, "600*150");
  EXPECT_EQ(hall.emitter.radiator->surface, 4.14);
  EXPECT_EQ(hall.emitter.radiator->length, 810);
  EXPECT_EQ(hall.emitter.radiator->water, 4.43);
  EXPECT_EQ(hall.emitter.radiator->weight, 39.6);

  EXPECT_EQ(workshop.Faza, "سالن كار");
  EXPECT_NEAR(workshop.Qh, 12214.4373212, 1e-6);
  EXPECT_NEAR(workshop.Qs, 13046.602919, 1e-5);
  EXPECT_FALSE(workshop.emitter.radiator);
  ASSERT_TRUE(workshop.emitter.unitHeater);
  EXPECT_EQ(workshop.emitter.unitHeater->capacity, 12214);
  EXPECT_EQ(workshop.emitter.unitHeater->factor, 1.31);
  EXPECT_EQ(workshop.emitter.unitHeater->units, 1);
  EXPECT_EQ(workshop.emitter.unitHeater->required, 9310);
  ASSERT_TRUE(workshop.emitter.unitHeater->choice.model);
  EXPECT_EQ(workshop.emitter.unitHeater->choice.model->model, "K-U20");
  EXPECT_EQ(workshop.emitter.unitHeater->choice.fan, "900");

  EXPECT_EQ(bedroom.Faza, "اتاق خواب") << "renamed";
  EXPECT_EQ(bedroom.wallCount, 3) << "the walls followed the new name and unit number";
  EXPECT_NEAR(bedroom.Qh, 6727.185975, 1e-5);
  EXPECT_NEAR(bedroom.Qs, 7621.90171, 1e-5);
  ASSERT_TRUE(bedroom.emitter.radiator);
  EXPECT_EQ(bedroom.emitter.radiator->sections, 16);
  EXPECT_EQ(bedroom.emitter.radiator->model, "500*200");

  EXPECT_EQ(ground.total.loadText, "21008");
  EXPECT_EQ(first.total.loadText, "7622");
  EXPECT_EQ(r.total.loadText, "28630");
}

}  // namespace
}  // namespace entry
