// The generic binder on every form: the window and each control where the design puts
// them (1 twip = 1/15 pixel at 96 dpi), named after the control, inside its group box,
// every Japanese caption in a font that has its glyphs; the design fonts mapped to the
// installed gothics; number text in the C locale whatever the environment chose.
#include <QAbstractButton>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <clocale>
#include <cmath>
#include <functional>
#include <memory>

#include "dialogs/BComDlg.h"
#include "dialogs/HelpDlg.h"
#include "dialogs/frmPos1.h"
#include "results/frmGrid.h"
#include "ui-qt/Desktop.h"
#include "ui-qt/FormWindow.h"
#include "ui-qt/tests/QtFixture.h"

namespace pelmora::testing {
namespace {

// Characters of a text that the widget's font cannot draw.
std::string MissingGlyphs(const QWidget& w, const QString& text) {
    // The text is walked as UCS-4, so a character outside the basic plane is looked up whole and
    // not as two surrogates. Spaces and control characters are skipped, as they need no glyph. An
    // empty result means that the font can draw the whole text.
    const QFontMetrics metrics(w.font());
    std::string missing;
    for (char32_t c : text.toUcs4())
        if (c > ' ' && !metrics.inFontUcs4(c)) missing += QString::fromUcs4(&c, 1).toStdString();
    return missing;
}

// Rounds to the nearest pixel: 150 twips give 10, and 100 give 7 (6.67). The divisor holds only at
// 15 twips to the pixel, which the Binder test asserts before it compares places.
int Px(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

// A table gives its cells' texts joined without separators, enough to tell a filled table from an
// empty one. A widget of a type not tried here, such as a text box, gives an empty string, so its
// content is not compared through this function.
QString ShownText(const QWidget& w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(&w)) return g->title();
    if (auto* t = qobject_cast<const QTableWidget*>(&w)) {
        QString all;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->item(r, c)) all += t->item(r, c)->text();
        return all;
    }
    return {};
}

struct FormCase {
    const char* name;
    std::function<std::unique_ptr<ui::FormModel>(CommandState&)> make;
};

const FormCase kForms[] = {
    {"BComDlg", [](CommandState&) { return std::make_unique<BComDlg>(); }},
    {"HelpDlg", [](CommandState&) { return std::make_unique<HelpDlg>(); }},
    {"frmPos1 method 1",
     [](CommandState& s) {
         s.referenceMethod = 1;
         return std::make_unique<frmPos1>();
     }},
    {"frmPos1 method 2",
     [](CommandState& s) {
         s.referenceMethod = 2;
         return std::make_unique<frmPos1>();
     }},
    {"frmGrid",
     [](CommandState& s) {
         s.referenceMethod = 2;
         // The Japanese name makes the glyph check cover table cells too. pointCount is a field of
         // its own and has to match the number of points.
         s.points = {{"P1", 1.5, -2.25, 100, 200}, {"建物東角", 3, 4, 300, 400}};
         s.pointCount = 2;
         return std::make_unique<frmGrid>();
     }},
};

class Binder : public QtFormTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(Binder, BuildsEveryControlWhereTheDesignPutsIt) {
    WriteBytes(folder.File("操作方法.txt"), "\x91\x80\x8d\xec\x95\xfb\x96\x40\r\n");
    std::unique_ptr<ui::FormModel> form = GetParam().make(state());
    // The checks are queued before ShowModal, which does not return until the window closes; the
    // driver runs them while it is open.
    driver.Expect(QString::fromStdString(form->name()), [&](QWidget& window) {
        const int tpp = uiqt::TwipsPerPixel();
        // The plain divisions by 15 below depend on this. A failed ASSERT leaves only the lambda,
        // with the window still open, and it is then the driver's watchdog that ends the wait.
        ASSERT_EQ(tpp, 15) << "the offscreen screen has 96 dots per inch";
        EXPECT_EQ(window.size(), QSize(form->clientWidth() / 15, form->clientHeight() / 15));
        EXPECT_EQ(window.windowTitle().toStdString(), form->caption());
        EXPECT_EQ(MissingGlyphs(window, window.windowTitle()), "");
        for (const ui::Control& c : form->controls()) {
            QWidget* w = Child(window, c.name.c_str());
            if (w == nullptr) continue;
            // Design places are relative to the container and geometry() is relative to the parent
            // widget, so the parent has to be right for the comparison of places to mean anything.
            const QWidget* container =
                c.container.empty() ? &window : Child(window, c.container.c_str());
            EXPECT_EQ(w->parentWidget(), container) << c.name;
            EXPECT_EQ(w->geometry(), QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)))
                << c.name;
            // isVisibleTo also takes a hidden group box around the widget into account, so a
            // control inside one counts as not shown whatever its own setting.
            EXPECT_EQ(w->isVisibleTo(&window), form->ShownOnScreen(c.name)) << c.name;
            EXPECT_EQ(w->isEnabled(), form->Usable(c.name)) << c.name;
            EXPECT_EQ(ShownText(*w).toStdString().empty(),
                      c.caption.empty() && c.grid.cells.empty())
                << c.name;
            // A control with grid cells but no caption shows text, so comparing it with its empty
            // caption would fail.
            if (!c.caption.empty()) {
                EXPECT_EQ(ShownText(*w).toStdString(), c.caption) << c.name;
            }
            EXPECT_EQ(MissingGlyphs(*w, ShownText(*w)), "") << c.name;
            EXPECT_EQ(w->font().family(), uiqt::FamilyFor(c.font.name)) << c.name;
            EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.font.points) << c.name;
        }
        EXPECT_EQ(FocusName(window), form->focus());
        window.close();  // the close box
    });
    ui::ShowModal(*form);
    EXPECT_TRUE(form->closed());
}

INSTANTIATE_TEST_SUITE_P(Forms, Binder, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             // GoogleTest wants only letters, digits and underscores in a test
                             // name, so "frmPos1 method 1" becomes "frmPos1_method_1".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(QtFormTest, GridShowsTheTableCellsAndItsCurrentCell) {
    state().referenceMethod = 1;
    state().points = {{"P1", 12.3456789, 0, 0, -5}};
    state().pointCount = 1;
    frmGrid grid;
    driver.Expect("frmGrid", [&](QWidget& window) {
        auto* t = Child<QTableWidget>(window, "grd1");
        ASSERT_NE(t, nullptr);
        const ui::GridState& g = grid.control("grd1").grid;
        // Asserted and not just expected: the loops below dereference item(r, c), which is null
        // outside the table.
        ASSERT_EQ(t->rowCount(), g.rows);
        ASSERT_EQ(t->columnCount(), g.cols);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.cols; ++c)
                EXPECT_EQ(t->item(r, c)->text().toStdString(), g.Cell(r, c)) << r << "," << c;
        for (int c = 0; c < g.cols; ++c)
            EXPECT_EQ(t->columnWidth(c), Px(g.colWidths[c])) << c;
        // Row 0 and column 0 hold headings, so the first point is in row 1: its name in column 1,
        // and 12.3456789 in column 2, rounded to six places.
        EXPECT_EQ(t->item(1, 2)->text().toStdString(), "12.345679");
        // Headings are not cells the user can select.
        EXPECT_FALSE(t->item(0, 1)->flags() & Qt::ItemIsSelectable);
        EXPECT_FALSE(t->item(1, 0)->flags() & Qt::ItemIsSelectable);
        EXPECT_EQ(t->currentRow(), 1);
        EXPECT_EQ(t->currentColumn(), 1);
        EXPECT_FALSE(Child(window, "cmdST")->isEnabled());
        ClickWidget(window, "cmdCansel");
    });
    ui::ShowModal(grid);
}

// Also run under a Japanese environment, where the font database lists the gothics by
// their Japanese names.
TEST(Desktop, DesignFontsMapToTheInstalledGothics) {
    EXPECT_TRUE(uiqt::DesignFontsInstalled());
    EXPECT_EQ(uiqt::FamilyFor("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(uiqt::FamilyFor("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(uiqt::FamilyFor("Other"), "Other");
    // A font asked for by its design name resolves to the stand-in, not to a fallback.
    const QFontInfo info(QFont(QString::fromUtf8("ＭＳ ゴシック")));
    // QFontInfo reports the font actually chosen, where QFont would repeat the name asked for.
    // Both spellings are accepted because the font database may list the family by its Japanese
    // name.
    EXPECT_TRUE(info.family() == "IPAGothic" || info.family() == QString::fromUtf8("IPAゴシック"))
        << info.family().toStdString();
}

TEST(Desktop, NumberTextIgnoresTheEnvironmentsLocale) {
    // The application set every category from the environment; the set-up puts numbers back.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr);
    // The tests' main has already called this once, so it has to work when repeated in the same
    // process.
    uiqt::SetUpDesktop();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1234.5");
}

}  // namespace
}  // namespace pelmora::testing
