// What the desktop window tells and keeps for the surveyor around the measurement itself:
// the status bar, the questions before work is dropped, undo and redo, the labels' size and
// the live survey coordinates.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <functional>
#include <string>

#include "WindowFixture.h"
#include "reference/SurveyReference.h"

namespace zelsim::gui {
namespace {

using Window = Measurement;

// The start dialog is opened three times: from a fresh window, over a command waiting for a pick,
// and after a command has ended. In each state the prompt has to be empty while the dialog is
// open, and the text for an ended command may appear only once the dialog is cancelled.
TEST_F(Window, StatusBarClaimsNoEndWhileTheStartDialogIsOpen) {
    const std::string ended = "コマンドは終了しました（F5 で再開始）";
    auto startDialog = [&](const char* button) {
        // The handler runs after startDialog has returned, so it copies the button's name; a
        // reference to the parameter would be dangling by then.
        return [=, this](QWidget& w) {
            EXPECT_EQ(Prompt(), "") << "the command runs its start dialog";
            ClickOn(w, button);
        };
    };
    // The first start, then F5 while the command waits for a pick.
    driver.Expect("BComDlg", startDialog("OK"));
    window.StartCommand();
    EXPECT_EQ(Prompt(), "原点を指示");
    driver.Expect("BComDlg", startDialog("Cancel"));
    action("actionRestart")->trigger();
    EXPECT_EQ(Prompt(), ended);
    driver.Expect("BComDlg", startDialog("Cancel"));
    window.StartCommand();
    EXPECT_EQ(Prompt(), ended);
}

// While a form or box is open over the window, the user answers it, not the pick prompt.
TEST_F(Window, StatusBarIsEmptyWhileAFormOrBoxIsOpen) {
    const std::string measuring = "測定点を指示 ： ESC で終了";
    StartMeasuring();
    ClickNear(kCorners[0]);
    ASSERT_EQ(Prompt(), measuring);
    auto empty = [this](const char* what) {
        return [=, this](QWidget&) { EXPECT_EQ(Prompt(), "") << what; };
    };
    // The results table, a message box over it, the host's own dialog over the window.
    driver.Expect("frmGrid", [&](QWidget& w) {
        empty("the results table")(w);
        ClickOn(w, "cmdSim");
        // The click on cmdSim returns once the save dialog and the message box have both closed.
        // The table is still open, so closing the inner windows must not bring the pick prompt
        // back.
        EXPECT_EQ(Prompt(), "") << "back in the results table";
        ClickOn(w, "cmdOK");
    });
    driver.Expect("SaveDialog", [&](QWidget& w) {
        empty("the save dialog")(w);
        EXPECT_TRUE(pelmora::uiqt::ChooseFile(w, QString::fromStdString(dir.File("a.sim"))));
    });
    driver.Expect("MessageBox", [&](QWidget& w) {
        empty("the message box")(w);
        Saved()(w);
    });
    ClickNear(kCorners[0], Qt::RightButton);
    EXPECT_EQ(Prompt(), measuring) << "the table closed";
    driver.Expect("LabelHeightDialog", [&](QWidget& w) {
        empty("the label height dialog")(w);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    action("actionLabelHeight")->trigger();
    EXPECT_EQ(Prompt(), measuring);
}

TEST_F(Window, LabelsAreLegibleWhenTheWholeDrawingIsFitted) {
    StartMeasuring();
    ClickNear(kCorners[0]);
    const auto labels = Written(EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    // The example site (46 x 30.5 m) is a 1:200 drawing: 2.5 mm text on the sheet.
    EXPECT_DOUBLE_EQ(labels[0]->style.height(), 500);
    // Height times scale is the height in pixels: 8 pixels for 500 mm need a scale of 0.016, at
    // which the 46 m of the site take 736 pixels.
    EXPECT_GE(labels[0]->style.height() * window.view().scale(), 8) << "pixels when fitted";
}

TEST_F(Window, LabelHeightFromTheOptionAndTheViewMenu) {
    window.SetLabelHeight(800);
    StartMeasuring();
    ClickNear(kCorners[0]);
    driver.Expect("LabelHeightDialog", [](QWidget& w) {
        auto* d = qobject_cast<QInputDialog*>(&w);
        ASSERT_NE(d, nullptr);
        EXPECT_DOUBLE_EQ(d->doubleValue(), 800) << "the dialog offers the height in force";
        d->setDoubleValue(300);
        QTest::keyClick(&w, Qt::Key_Return);
    });
    action("actionLabelHeight")->trigger();
    ClickNear(kCorners[1]);
    const auto labels = Written(EntityKind::Text);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_DOUBLE_EQ(labels[0]->style.height(), 800);
    EXPECT_DOUBLE_EQ(labels[1]->style.height(), 300) << "labels written after the change";
    // The option stays for the next drawing opened.
    ASSERT_TRUE(window.OpenDrawing(ZELSIM_EXAMPLES "/site.dxf"));
    // By itself this site gives 500, as the test above shows, so 300 proves that the chosen height
    // takes precedence over the one worked out for the drawing.
    EXPECT_DOUBLE_EQ(window.session().drawing().textStyle.height(), 300);
}

// Tries three ways of leaving measured work against three answers. Cancel has to leave everything
// as it was, Discard and Save let the action go on, and Save also has to write the file first.
TEST_F(Window, WorkIsNotDroppedWithoutAQuestion) {
    EXPECT_EQ(action("actionRestart")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(action("actionQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    enum class Answer { Cancel, Discard, Save };
    struct Case {
        const char* trigger;
        Answer answer;
    };
    const Case cases[] = {
        {"actionRestart", Answer::Cancel}, {"actionRestart", Answer::Discard},
        {"actionRestart", Answer::Save},   {"actionQuit", Answer::Cancel},
        {"actionQuit", Answer::Discard},   {"actionQuit", Answer::Save},
        {"actionOpen", Answer::Cancel},    {"actionOpen", Answer::Discard},
        {"actionOpen", Answer::Save},
    };
    int n = 0;
    // One window goes through all the rounds, so each begins by showing it again, as a round that
    // quits has hidden it, and by starting a new command.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " answered " + std::to_string(int(c.answer)));
        window.show();
        QApplication::processEvents();
        StartMeasuring();
        ClickNear(kCorners[0]);
        // A new name for each round keeps a file saved earlier from passing the check at the end.
        const std::string saved = dir.File("saved" + std::to_string(++n) + ".dxf");
        driver.Expect("UnsavedWorkBox", [&](QWidget& w) {
            auto* box = qobject_cast<QMessageBox*>(&w);
            ASSERT_NE(box, nullptr);
            const auto button = c.answer == Answer::Cancel    ? QMessageBox::Cancel
                                : c.answer == Answer::Discard ? QMessageBox::Discard
                                                              : QMessageBox::Save;
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        });
        // The expectations follow the order in which the dialogs appear: the question, the save
        // dialog, the file to open, the start dialog. The last two come only if the user did not
        // cancel.
        if (c.answer == Answer::Save) driver.Expect("SaveDrawingDialog", SaveAs(saved));
        const bool goesOn = c.answer != Answer::Cancel;
        const std::string trigger = c.trigger;
        if (goesOn && trigger == "actionOpen")
            driver.Expect("OpenDrawingDialog", SaveAs(ZELSIM_EXAMPLES "/site.dxf"));
        // Restarting and opening both start the command again, quitting does not. Cancelling that
        // start dialog is what leaves the session stopped for the check below.
        if (goesOn && trigger != "actionQuit")
            driver.Expect("BComDlg", [](QWidget& w) { ClickOn(w, "Cancel"); });
        // Labels written in earlier rounds stay in the drawing through a restart or a quit, so the
        // count is taken afresh here.
        const std::size_t labels = Written(EntityKind::Text).size();
        action(c.trigger)->trigger();
        // Stops the test here, because an expectation left unanswered would carry over into the
        // next round.
        ASSERT_TRUE(driver.done()) << driver.failure();
        if (!goesOn) {
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(Prompt(), "測定点を指示 ： ESC で終了") << "the command waits as before";
            EXPECT_EQ(Written(EntityKind::Text).size(), labels);
        } else {
            EXPECT_FALSE(window.session().running());
            EXPECT_EQ(window.isVisible(), trigger != "actionQuit");
            EXPECT_EQ(Written(EntityKind::Text).size(), trigger == "actionOpen" ? 0u : labels);
        }
        if (c.answer == Answer::Save) {
            EXPECT_NE(ReadBytes(saved).find("\r\n1\r\nM1\r\n"), std::string::npos);
        }
    }
}

// No expectation for the question is registered before either quit, so the box has no answer
// waiting if it appears. The two cases are a command that has measured nothing, and a saved
// drawing whose command has ended.
TEST_F(Window, NoQuestionWhenNothingWouldBeLost) {
    // Nothing measured yet: quitting ends the command at once.
    StartMeasuring();
    action("actionQuit")->trigger();
    EXPECT_FALSE(window.isVisible());
    // Markers saved, the command ended: nothing is lost either.
    window.show();
    QApplication::processEvents();
    StartMeasuring();
    ClickNear(kCorners[1]);
    QTest::keyClick(&window.view(), Qt::Key_Escape);
    ASSERT_FALSE(window.session().running());
    driver.Expect("SaveDrawingDialog", SaveAs(dir.File("kept.dxf")));
    action("actionSaveDxf")->trigger();
    action("actionQuit")->trigger();
    EXPECT_FALSE(window.isVisible());
}

// Undo and redo take a point's marker and its label together; the helper below reads both, so a
// half-undone step shows as names and a count that disagree.
TEST_F(Window, UndoAndRedoTheMarkersAndLabelsOfAPointAsOneStep) {
    const std::size_t underlay = window.session().drawing().entities().size();
    StartMeasuring();
    for (const Point2& p : kCorners)
        ClickNear(p);
    auto names = [&] {
        std::string out;
        // Gives the label names in order, then the number of point markers, such as "M1 M2 M3 3"
        // for three points.
        for (const Entity* e : Written(EntityKind::Text))
            out += e->text + ' ';
        return out + std::to_string(Written(EntityKind::Point).size());
    };
    // The keys as the user types them into the active window: its shortcuts take them.
    auto key = [&](QKeyCombination k) {
        // Shortcuts are taken only in the active window, so it is made active before each key.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window.view(), k.key(), k.keyboardModifiers());
    };
    ASSERT_EQ(names(), "M1 M2 M3 3");
    const auto& stored = window.session().drawing().entities();
    // A copy is needed: the reference above follows the session's own list, which the keys below
    // change.
    const std::vector<Entity> before(stored.begin(), stored.end());

    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(names(), "M1 M2 2");
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(names(), "M1 1");
    key(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(names(), "M1 M2 2");
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(names(), "M1 M2 M3 3");
    EXPECT_FALSE(action("actionRedo")->isEnabled()) << "everything redone";
    const auto& after = window.session().drawing().entities();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].number, before[i].number);
        EXPECT_EQ(after[i].text, before[i].text);
    }

    // Undone past the first point: the drawing read from the file stays.
    for (int i = 0; i < 5; ++i)
        key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(names(), "0");
    EXPECT_EQ(window.session().drawing().entities().size(), underlay);
    EXPECT_FALSE(action("actionUndo")->isEnabled());

    // A point measured after an undo: what was undone can no longer be redone.
    key(Qt::CTRL | Qt::Key_Y);
    ClickNear(kCorners[2]);
    // Redo brought back M1, and the new point is M4, not M2: undoing removes entities from the
    // drawing but does not turn back the command's own count.
    EXPECT_EQ(names(), "M1 M4 2");
    EXPECT_FALSE(action("actionRedo")->isEnabled());
    key(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(names(), "M1 M4 2");
    EXPECT_EQ(Prompt(), "測定点を指示 ： ESC で終了") << "the command still waits";
}

TEST_F(Window, SnapMarkerMovesWithoutRenderingTheDrawingAgain) {
    const QColor marker(255, 120, 0), underlay(144, 144, 144);
    StartMeasuring();
    DrawingView& v = window.view();
    auto hover = [&](Point2 p) {
        QTest::mouseMove(&v, (v.ToScreen(p) + QPointF(3, -2)).toPoint());
        QApplication::processEvents();
        return v.grab().toImage();
    };
    // The place where the marker's outline is looked for: kSnapPixels to the right of the point,
    // clear of the point itself.
    auto edge = [&](Point2 p) { return v.ToScreen(p) + QPointF(DrawingView::kSnapPixels, 0); };
    const QImage first = hover(kCorners[0]);
    // Taken after the first grab, so that the first rendering is already counted and any further
    // one shows as a difference.
    const int renders = v.renders();
    ASSERT_GE(renders, 1);
    EXPECT_TRUE(ColourNear(first, edge(kCorners[0]), marker, 1));
    // The building's south edge, drawn from the underlay.
    EXPECT_TRUE(ColourNear(first, v.ToScreen({13000, 5000}), underlay, 1));

    const QImage second = hover(kCorners[1]);
    ASSERT_TRUE(v.snapped().has_value());
    EXPECT_EQ(v.snapped()->x, kCorners[1].x);
    EXPECT_EQ(v.renders(), renders) << "the drawing was rendered again for the marker";
    EXPECT_TRUE(ColourNear(second, edge(kCorners[1]), marker, 1));
    EXPECT_FALSE(ColourNear(second, v.ToScreen(kCorners[0]), marker, DrawingView::kSnapPixels + 2))
        << "the old marker is gone";
    EXPECT_TRUE(ColourNear(second, v.ToScreen({13000, 5000}), underlay, 1));

    // A new view of the drawing is rendered anew.
    v.ZoomBy(1.25, QPointF(100, 100));
    hover(kCorners[1]);
    EXPECT_EQ(v.renders(), renders + 1);
}

// The survey X and Y the status bar shows, or nothing.
std::optional<std::pair<double, double>> ShownSurvey(const QLabel& label) {
    // The pattern is built once and kept for later calls. It is anchored at both ends, so an empty
    // label or any other wording yields nothing; "測量 X 1.500 m, Y -2.000 m" yields 1.5 and -2.
    static const QRegularExpression form(
        QString::fromUtf8("^測量 X (-?[0-9.]+) m, Y (-?[0-9.]+) m$"));
    const auto match = form.match(label.text());
    if (!match.hasMatch()) return std::nullopt;
    return std::pair{match.captured(1).toDouble(), match.captured(2).toDouble()};
}

TEST_F(Window, LiveSurveyCoordinatesAgreeWithWhatTheCommandMeasures) {
    struct Case {
        const char* what;
        std::function<void(Measurement&)> reference;  // from the start to the measuring prompt
    };
    const Case cases[] = {
        {"origin and rotation angle",
         [](Measurement& t) {
             t.driver.Expect("BComDlg", [](QWidget& w) { ClickOn(w, "OK"); });
             t.driver.Expect("frmPos1", [](QWidget& w) {
                 TypeInto(w, "txtX", "-34500.000");
                 TypeInto(w, "txtY", "12350.000");
                 // The angle is typed in packed form: 30.1520 is 30 degrees 15 minutes 20 seconds,
                 // about 30.2556 degrees.
                 TypeInto(w, "txtAng", "30.1520");
                 ClickOn(w, "cmdOK");
             });
             t.window.StartCommand();
             t.ClickNear(kKnown1);
         }},
        {"two known points",
         [](Measurement& t) {
             t.driver.Expect("BComDlg", [](QWidget& w) {
                 ClickOn(w, "Op2");
                 ClickOn(w, "OK");
             });
             t.driver.Expect("frmPos1", [](QWidget& w) {
                 TypeInto(w, "txtX", "-34512.345");
                 TypeInto(w, "txtY", "12345.678");
                 TypeInto(w, "txtX2", "-34480.912");
                 TypeInto(w, "txtY2", "12358.953");
                 ClickOn(w, "cmdOK");
             });
             t.window.StartCommand();
             t.ClickNear(kKnown1);
             EXPECT_FALSE(ShownSurvey(t.window.surveyPosition())) << "no reference yet";
             t.ClickNear(kKnown2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.reference(*this);
        EXPECT_NE(Prompt().find("測定点を指示"), std::string::npos);
        ClickNear(kCorners[2]);  // measured, then the cursor rests on it
        EXPECT_EQ(window.position().text().toStdString(), "図面 20000.0, 11000.0 mm");
        const auto shown = ShownSurvey(window.surveyPosition());
        ASSERT_TRUE(shown) << window.surveyPosition().text().toStdString();
        driver.Expect("frmGrid", [&](QWidget& w) {
            auto* grid = w.findChild<QTableWidget*>(QStringLiteral("grd1"));
            ASSERT_NE(grid, nullptr);
            // 0.0005 m is half a millimetre, the most that rounding to three decimals can shift a
            // value.
            EXPECT_NEAR(grid->item(1, 2)->text().toDouble(), shown->first, 0.0005);
            EXPECT_NEAR(grid->item(1, 3)->text().toDouble(), shown->second, 0.0005);
            ClickOn(w, "cmdOK");
        });
        ClickNear(kCorners[2], Qt::RightButton);
        EXPECT_TRUE(ShownSurvey(window.surveyPosition())) << "measuring goes on";
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        EXPECT_FALSE(ShownSurvey(window.surveyPosition())) << "the command has ended";
    }
}

// The host's check of two known points: in the status bar while the reference is in force,
// and once in the message area, as `run` prints it.
TEST_F(Window, TwoKnownPointsShowTheirCheckWhileTheReferenceIsInForce) {
    // The survey distance follows from the coordinates typed below: 31.433 m in X and 13.275 m in
    // Y give 34.121 m. The ratio is survey over drawing.
    const std::string line =
        "既知点間の距離　図面 34.121 m、測量 34.121 m、差 -0.1 mm、比 1.000004";
    driver.Expect("BComDlg", [](QWidget& w) {
        ClickOn(w, "Op2");
        ClickOn(w, "OK");
    });
    driver.Expect("frmPos1", [&](QWidget& w) {
        EXPECT_EQ(window.referenceCheck().text(), "") << "not fixed while the dialog is open";
        TypeInto(w, "txtX", "-34512.345");
        TypeInto(w, "txtY", "12345.678");
        TypeInto(w, "txtX2", "-34480.912");
        TypeInto(w, "txtY2", "12358.953");
        ClickOn(w, "cmdOK");
    });
    window.StartCommand();
    ClickNear(kKnown1);
    ClickNear(kKnown2);
    EXPECT_EQ(window.referenceCheck().text().toStdString(), line);
    EXPECT_TRUE(window.statusBar()->isAncestorOf(&window.referenceCheck()));
    ClickNear(kCorners[0]);
    ClickNear(kCorners[1]);
    EXPECT_EQ(window.messages().toPlainText().toStdString(), line) << "written once";
    QTest::keyClick(&window.view(), Qt::Key_Escape);
    EXPECT_EQ(window.referenceCheck().text(), "") << "the command has ended";

    // The rotation angle has no second point to check against.
    StartMeasuring();
    EXPECT_EQ(window.referenceCheck().text(), "");
    EXPECT_EQ(window.messages().toPlainText().toStdString(), line);
}

TEST(SurveyReference, CheckOfTwoKnownPoints) {
    // 30 m drawn, 30.0124 m surveyed: 12.4 mm short in the drawing.
    const auto c = CheckKnownPoints({0, 0}, {100, 200}, {18000, 24000}, {130.0124, 200});
    ASSERT_TRUE(c);
    // 18000 and 24000 mm are the sides of a right triangle with a hypotenuse of 30000 mm, which is
    // 30 m.
    EXPECT_DOUBLE_EQ(c->drawnMetres, 30);
    EXPECT_NEAR(c->surveyMetres, 30.0124, 1e-9);
    // Drawing less survey: 30 - 30.0124 = -0.0124 m, or -12.4 mm. The text shows the distance to
    // the millimetre, 30.012, and the ratio 30.0124 / 30 as 1.000413.
    EXPECT_NEAR(c->differenceMm, -12.4, 1e-6);
    EXPECT_EQ(ReferenceCheckText(*c),
              "既知点間の距離　図面 30.000 m、測量 30.012 m、差 -12.4 mm、比 1.000413");
    const auto longer = CheckKnownPoints({0, 0}, {0, 0}, {0, 30000}, {29.99, 0});
    ASSERT_TRUE(longer);
    EXPECT_NE(ReferenceCheckText(*longer).find("差 +10.0 mm"), std::string::npos);
    // With a drawn distance of zero there is no ratio to give, so the result is empty.
    EXPECT_FALSE(CheckKnownPoints({5, 5}, {0, 0}, {5, 5}, {1, 1})) << "the picks coincide";
}

TEST(SurveyReference, PackedAnglesReadFromTheDigitsTyped) {
    struct Case {
        const char* text;
        std::optional<double> degrees;
    };
    // Digits after the point are two for minutes, two for seconds, then decimals of a second:
    // 30.15205 is 30 degrees, 15 minutes and 20.5 seconds. Missing digits count as zeros on the
    // right, so -0.3 is minus 30 minutes, or -0.5, and the sign holds although the whole part is
    // 0. Outer spaces are accepted; empty text and a trailing letter are not.
    const Case cases[] = {
        {"30.1520", 30 + 15 / 60.0 + 20 / 3600.0},
        {" 30.15205 ", 30 + 15 / 60.0 + 20.5 / 3600.0},
        {"-0.3", -0.5},
        {"12", 12},
        {"359.5959", 359 + 59 / 60.0 + 59 / 3600.0},
        {"", std::nullopt},
        {"30.15x", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = PackedDmsDegrees(c.text);
        ASSERT_EQ(got.has_value(), c.degrees.has_value()) << c.text;
        if (got) {
            EXPECT_NEAR(*got, *c.degrees, 1e-12) << c.text;
        }
    }
}

TEST_F(Window, StatusBarTellsOfADrawingConvertedToMillimetres) {
    auto note = [&] {
        return window.findChild<QLabel*>(QStringLiteral("DrawingUnits"))->text().toStdString();
    };
    EXPECT_EQ(note(), "") << "the example site is in millimetres";
    ASSERT_TRUE(window.OpenDrawing(ZELSIM_FIXTURES "/parcel-metres.dxf"));
    EXPECT_EQ(note(), "図面の単位 m を mm に換算（×1000）");
    // The file holds 40 m here; times 1000 that is 40000 mm, so the entities themselves are
    // converted and not only the note.
    EXPECT_DOUBLE_EQ(window.session().drawing().entities()[0].points[2].x, 40000);
    ASSERT_TRUE(window.OpenDrawing(ZELSIM_EXAMPLES "/site.dxf"));
    EXPECT_EQ(note(), "");
}

}  // namespace
}  // namespace zelsim::gui
