// Opening drawings in the desktop window: a large one loads on its own thread with the
// window live and a progress bar in the status bar, indexed for snapping before it shows; a
// drawing that cannot be read leaves the one shown before.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTimer>
#include <fstream>
#include <string>

#include "WindowFixture.h"

namespace zelsim::gui {
namespace {

// n short lines on a grid, as a drawing file.
std::string LinesDrawing(int n) {
    std::string t = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < n; ++i) {
        const std::string x = std::to_string(i % 1000 * 10), y = std::to_string(i / 1000 * 10);
        t += "0\nLINE\n8\n0\n10\n" + x + "\n20\n" + y + "\n11\n" + x + ".5\n21\n" + y + ".5\n";
    }
    return t + "0\nENDSEC\n0\nEOF\n";
}

using Loading = Measurement;

TEST_F(Loading, ALargeDrawingLoadsWithItsProgressWhileTheWindowStaysLive) {
    const std::string path = dir.File("large.dxf");
    // Large enough to take several of the bar's ticks however fast the reading is.
    constexpr int kEntities = 10 * static_cast<int>(kProgressEntities);
    std::ofstream(path, std::ios::binary) << LinesDrawing(kEntities);
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("LoadProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // What the window showed while the drawing loaded, from its own event loop.
    int ticks = 0, shown = 0, lastValue = -1;
    bool enabled = false, grew = true;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ++ticks;
        enabled = enabled || window.isEnabled();
        if (!bar->isVisible()) return;
        ++shown;
        grew = grew && bar->value() >= lastValue;
        lastValue = bar->value();
    });
    probe.start();
    ASSERT_TRUE(window.OpenDrawing(path));
    probe.stop();
    EXPECT_GT(ticks, 0) << "the window's events were not handled while it loaded";
    EXPECT_GT(shown, 0) << "no progress bar while a large drawing loaded";
    EXPECT_TRUE(grew) << "the progress went back";
    EXPECT_FALSE(enabled) << "the window took input while its drawing was replaced";
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window.isEnabled());
    const Drawing& d = window.session().drawing();
    EXPECT_EQ(d.entities().size(), static_cast<std::size_t>(kEntities));
    EXPECT_TRUE(d.IndexedForSnapping()) << "the first snap would build the index";
}

TEST_F(Loading, ASmallDrawingShowsNoProgressAndAnUnreadableOneKeepsTheDrawingShown) {
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("LoadProgress"));
    ASSERT_NE(bar, nullptr);
    bool shown = false;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] { shown = shown || bar->isVisible(); });
    probe.start();
    ASSERT_TRUE(window.OpenDrawing(ZELSIM_EXAMPLES "/site.dxf"));
    probe.stop();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(window.session().drawing().IndexedForSnapping());

    const std::size_t before = window.session().drawing().entities().size();
    const std::string bad = dir.File("bad.dxf");
    std::ofstream(bad, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nabc\n";
    driver.Expect("", [](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_FALSE(window.OpenDrawing(bad));
    EXPECT_EQ(window.session().drawing().entities().size(), before);
    EXPECT_EQ(window.session().drawingName(), "site");
    EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace zelsim::gui
