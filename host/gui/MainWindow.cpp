/*
 * Builds the main window around one GuiSession and keeps its widgets in step with it. Signals of
 * the view go to the session as picks, completions and keys; the session answers through onChange,
 * which runs Refresh to bring labels, layers, undo state and view up to date. A drawing is loaded
 * apart, adopted by the session and then announced with ShowDrawing, after which StartCommand may
 * begin a run. Actions that would lose measured points or unsaved symbols ask MayDropWork first.
 * An application-wide event filter follows the forms that open over the window.
 */
#include "MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "SnapToolbar.h"
#include "bridge/Versions.h"
#include "drawing/DrawingScale.h"
#include "drawing/DrawingUnits.h"
#include "dxf/DrawingLoad.h"
#include "dxf/DxfWriter.h"
#include "dxf/TextCodec.h"
#include "outputs/SvgWriter.h"

namespace zelsim::gui {
namespace {

// The colours a host's colour picker offers first.
constexpr const char* kColourNames[] = {"赤", "黄", "緑", "水色", "青", "紫", "白"};

// A combo-box dialog whose text starts with a number; nullopt when cancelled.
std::optional<int32_t> AskNumber(const char* objectName, const QString& title, const QString& label,
                                 const QStringList& items, int current) {
    // Only the part before the first space counts, so "3  Walls" gives 3. The box is editable, so
    // a number that is not in the list can be typed as well. Text that does not start with a whole
    // number is treated like a cancelled dialog.
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(true);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QString::fromUtf8("キャンセル"));
    // Preselects the row whose leading number is the current one.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].section(QLatin1Char(' '), 0, 0).toInt() == current)
            dialog.setTextValue(items[i]);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    bool ok = false;
    const int n = dialog.textValue().trimmed().section(QLatin1Char(' '), 0, 0).toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The file is closed before the check, so that a failure to write out the last buffered bytes, as
// on a full disk, is reported too.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    f.close();
    if (!f) throw HostError("cannot write " + path);
}

// What the session has written: how many entities, and the undo number of the last.
std::pair<std::size_t, int32_t> WrittenMark(const Drawing& d) {
    // Entities of the underlay are skipped. The count alone would not notice one symbol undone and
    // another written in its place; the undo number of the last one can tell the two apart.
    std::size_t count = 0;
    int32_t last = 0;
    for (const Entity& e : d.entities())
        if (!e.underlay) {
            ++count;
            last = e.undo;
        }
    return {count, last};
}

}  // namespace

// The dialogs capture nothing and take the active window as parent when they are called, because
// the session receives them while the main window is still being constructed.
HostDialogs QtHostDialogs() {
    HostDialogs d;
    d.layer = [](const Drawing& drawing) {
        QStringList items;
        for (const auto& [number, name] : drawing.layerNames())
            items << QString::number(number) + QStringLiteral("  ") + QString::fromStdString(name);
        // Fills the list up to number 15 with unnamed layers: with three named layers, 0 to 2, the
        // bare numbers 3 to 15 follow.
        for (int32_t n = static_cast<int32_t>(drawing.layerNames().size()); n < 16; ++n)
            items << QString::number(n);
        return AskNumber("LayerPicker", QString::fromUtf8("レイヤ設定"),
                         QString::fromUtf8("書き込むレイヤ："), items, drawing.currentLayer);
    };
    d.colour = [](const Drawing& drawing) {
        QStringList items;
        for (int n = 1; n <= 7; ++n)
            items << QString::number(n) + QStringLiteral("  ") +
                         QString::fromUtf8(kColourNames[n - 1]);
        return AskNumber("ColourPicker", QString::fromUtf8("色設定"),
                         QString::fromUtf8("書き込む色："), items, drawing.currentColour);
    };
    d.textHeight = [](const Drawing& drawing) -> std::optional<double> {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setObjectName(QStringLiteral("TextDialog"));
        dialog.setWindowTitle(QString::fromUtf8("文字設定"));
        dialog.setLabelText(QString::fromUtf8("文字の高さ (mm)："));
        dialog.setInputMode(QInputDialog::DoubleInput);
        dialog.setDoubleDecimals(3);
        dialog.setDoubleRange(0.001, 1e6);
        dialog.setDoubleValue(drawing.textStyle.height());
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QString::fromUtf8("キャンセル"));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.doubleValue();
    };
    return d;
}

MainWindow::MainWindow(const std::string& libraryPath, HostSettings settings)
    : session_(std::make_unique<GuiSession>(libraryPath, std::move(settings), QtHostDialogs())),
      view_(new DrawingView(this)),
      prompt_(new QLabel(this)),
      position_(new QLabel(this)),
      survey_(new QLabel(this)),
      units_(new QLabel(this)),
      check_(new QLabel(this)),
      messages_(new QPlainTextEdit(this)),
      layers_(new QListWidget(this)),
      libraryPath_(libraryPath),
      loader_(*this) {
    setObjectName(QStringLiteral("ZeloraSimWindow"));
    setCentralWidget(view_);
    prompt_->setObjectName(QStringLiteral("Prompt"));
    position_->setObjectName(QStringLiteral("Position"));
    survey_->setObjectName(QStringLiteral("SurveyPosition"));
    units_->setObjectName(QStringLiteral("DrawingUnits"));
    statusBar()->addWidget(prompt_, 1);
    check_->setObjectName(QStringLiteral("ReferenceCheck"));
    statusBar()->addPermanentWidget(check_);
    statusBar()->addPermanentWidget(survey_);
    statusBar()->addPermanentWidget(position_);
    statusBar()->addPermanentWidget(units_);
    resize(1200, 780);  // room in the status bar for the prompt, the check and the positions,
                        // and in the view under both toolbars for the fitted labels
    // The message area: what the host tells beside the command's own boxes.
    messages_->setObjectName(QStringLiteral("Messages"));
    messages_->setReadOnly(true);
    // Beyond 1000 lines the oldest ones drop out, so a long session does not let the text grow
    // without end.
    messages_->setMaximumBlockCount(1000);
    messages_->setMinimumHeight(40);
    AddPanel("MessageArea", QString::fromUtf8("メッセージ"), messages_, Qt::BottomDockWidgetArea,
             60);

    QMenu* file = menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
    file->addAction(QString::fromUtf8("図面を開く(&O)..."), QKeySequence::Open, this,
                    [this] { OpenFromMenu(); })
        ->setObjectName(QStringLiteral("actionOpen"));
    file->addAction(QString::fromUtf8("DXF で保存(&D)..."), this, [this] { SaveFromMenu(false); })
        ->setObjectName(QStringLiteral("actionSaveDxf"));
    file->addAction(QString::fromUtf8("SVG で保存(&S)..."), this, [this] { SaveFromMenu(true); })
        ->setObjectName(QStringLiteral("actionSaveSvg"));
    file->addSeparator();
    file->addAction(QString::fromUtf8("コマンドを再開始(&R)"), QKeySequence(Qt::Key_F5), this,
                    [this] { RestartFromMenu(); })
        ->setObjectName(QStringLiteral("actionRestart"));
    file->addSeparator();
    file->addAction(QString::fromUtf8("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    [this] { close(); })
        ->setObjectName(QStringLiteral("actionQuit"));
    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("編集(&E)"));
    undo_ = edit->addAction(QString::fromUtf8("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                            this, [this] { UndoStep(false); });
    undo_->setObjectName(QStringLiteral("actionUndo"));
    redo_ = edit->addAction(QString::fromUtf8("やり直し(&R)"), this, [this] { UndoStep(true); });
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo_->setObjectName(QStringLiteral("actionRedo"));
    QMenu* viewMenu = menuBar()->addMenu(QString::fromUtf8("表示(&V)"));
    // The zoom buttons, in the View menu and on a toolbar of their own.
    QToolBar* zoomBar = addToolBar(QString::fromUtf8("表示"));
    zoomBar->setObjectName(QStringLiteral("ViewToolBar"));
    zoomBar->setMovable(false);
    // A menu or toolbar action has no cursor position to zoom about, so the middle of the view is
    // used, worked out at the time of the click. The factors 1.25 and 0.8 multiply to 1, so one
    // step in and one step out cancel each other.
    auto centre = [this] { return QPointF(view_->width() / 2.0, view_->height() / 2.0); };
    QAction* zoomIn = viewMenu->addAction(QString::fromUtf8("拡大(&I)"), this,
                                          [this, centre] { view_->ZoomBy(1.25, centre()); });
    zoomIn->setObjectName(QStringLiteral("actionZoomIn"));
    QAction* zoomOut = viewMenu->addAction(QString::fromUtf8("縮小(&O)"), this,
                                           [this, centre] { view_->ZoomBy(0.8, centre()); });
    zoomOut->setObjectName(QStringLiteral("actionZoomOut"));
    QAction* zoomWindow = viewMenu->addAction(QString::fromUtf8("窓ズーム(&W)"));
    zoomWindow->setObjectName(QStringLiteral("actionZoomWindow"));
    zoomWindow->setCheckable(true);
    zoomWindow->setToolTip(QString::fromUtf8("ドラッグした範囲を拡大（Ctrl＋ドラッグでも）"));
    // Action and view keep each other in step: checking the action turns the mode on, and a
    // finished zoom unchecks it, which turns the mode off again through this same connection.
    connect(zoomWindow, &QAction::toggled, view_, &DrawingView::SetZoomWindowMode);
    connect(view_, &DrawingView::zoomWindowDone, zoomWindow,
            [zoomWindow] { zoomWindow->setChecked(false); });
    QAction* fit = viewMenu->addAction(QString::fromUtf8("全体表示(&F)"),
                                       QKeySequence(Qt::Key_Home), view_, [this] { view_->Fit(); });
    fit->setObjectName(QStringLiteral("actionFit"));
    zoomBar->addActions({zoomIn, zoomOut, zoomWindow, fit});
    viewMenu->addSeparator();
    viewMenu->addAction(QString::fromUtf8("文字の高さ(&T)..."), this, [this] { AskLabelHeight(); })
        ->setObjectName(QStringLiteral("actionLabelHeight"));
    gis_ = new GisControls(*this, *file);

    // The layer panel: a layer unchecked is neither drawn nor snapped to.
    layers_->setObjectName(QStringLiteral("LayerList"));
    viewMenu->addAction(
        AddPanel("LayerPanel", QString::fromUtf8("レイヤ"), layers_, Qt::LeftDockWidgetArea, 150)
            ->toggleViewAction());
    // The hidden set is rebuilt from all rows at each change, using the layer number stored in the
    // item, since a row's index need not be its layer. The comparison leaves the view alone when a
    // change did not touch a check mark.
    connect(layers_, &QListWidget::itemChanged, this, [this] {
        std::set<int32_t> hidden;
        for (int i = 0; i < layers_->count(); ++i)
            if (layers_->item(i)->checkState() != Qt::Checked)
                hidden.insert(layers_->item(i)->data(Qt::UserRole).toInt());
        if (hidden != view_->hiddenLayers()) view_->SetHiddenLayers(std::move(hidden));
    });

    QMenu* help = menuBar()->addMenu(QString::fromUtf8("ヘルプ(&H)"));
    help->addAction(QString::fromUtf8("操作方法(&H)..."), QKeySequence::HelpContents, this,
                    [this] { ShowHelpFile(); })
        ->setObjectName(QStringLiteral("actionHelpFile"));
    help->addAction(QString::fromUtf8("zelora-sim について(&A)..."), this, [this] { ShowAbout(); })
        ->setObjectName(QStringLiteral("actionAbout"));

    addToolBar(new SnapToolbar(*view_, this));

    connect(view_, &DrawingView::picked, this, [this](double x, double y) {
        // The watch has to learn of the point before the session does: Pick may bring the next
        // prompt, and with it a Refresh that calls watch_.OnPrompt, before it returns. The
        // condition is the one Pick itself tests, so a click the command would ignore is not
        // recorded either.
        if (session_->running() && session_->inputPending()) watch_.OnPick({x, y});
        session_->Pick(x, y);
        ReportFailure();
    });
    connect(view_, &DrawingView::secondary, this, [this] {
        session_->Secondary();
        ReportFailure();
    });
    connect(view_, &DrawingView::keyTyped, this, [this](int code) {
        session_->Key(code);
        ReportFailure();
    });
    connect(view_, &DrawingView::cursorMoved, this, [this](double x, double y) {
        cursor_ = Point2{x, y};
        ShowPosition();
    });
    // Installed on the application, because the forms to be followed are opened by the control and
    // not by this window.
    qApp->installEventFilter(this);
    // Connected only now, since Refresh uses the labels, the undo actions, the layer list and
    // gis_, which must all exist. ShowDrawing then puts the session's empty store on view.
    session_->onChange = [this] { Refresh(); };
    ShowDrawing();
}

// Destroying the session may end a running command, whose events would call Refresh on a window
// that is already being taken apart. The filter is removed for the same reason, as forms may still
// be hidden on the way.
MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    session_->onChange = nullptr;
}

// Sees the events of the whole application but only observes: every event goes on to the base
// class. modals_ holds the modal windows now shown, and the prompt is rewritten only when that set
// changes.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A form or box open modally over the window: the command's prompt does not stand for
    // what the user is asked then.
    const auto type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w != this) {
            bool changed = false;
            if (type == QEvent::Hide) {
                changed = modals_.erase(w) > 0;
            } else if (w->isModal() && modals_.insert(w).second) {
                // The insert succeeds only for a window not yet in the set, so a repeated Show
                // changes nothing. In the handler below, w serves only as a key to erase, because
                // the widget itself is already gone when destroyed is sent. If the window was
                // hidden before, the erase finds nothing and the prompt stays as it is.
                changed = true;
                // One destroyed while shown may not be hidden first.
                connect(w, &QObject::destroyed, this, [this, w] {
                    if (modals_.erase(w) > 0) ShowPrompt();
                });
            }
            if (changed) ShowPrompt();
        }
    }
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        watched->objectName() == QLatin1String("frmPos1") &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // The texts are read while the form is being hidden, when its boxes still exist and hold
        // what the user left in them. A box that is not found counts as empty.
        auto text = [&](const char* box) {
            const auto* edit = watched->findChild<QLineEdit*>(QString::fromLatin1(box));
            return edit ? edit->text().toStdString() : std::string();
        };
        watch_.OnReferenceForm(
            {text("txtX"), text("txtY"), text("txtAng"), text("txtX2"), text("txtY2")});
    }
    return QMainWindow::eventFilter(watched, event);
}

// Called from Refresh as well as on mouse movement, because a reference can appear or vanish while
// the cursor rests. Until the cursor has first been over the drawing there is nothing to show.
void MainWindow::ShowPosition() {
    if (!cursor_) return;
    // The point a click would indicate: the snapped one while the marker shows.
    const Point2 at = view_->snapped().value_or(*cursor_);
    const auto mm = [](double v) { return QString::number(v, 'f', 1); };
    const auto m = [](double v) { return QString::number(v, 'f', 3); };
    position_->setText(QString::fromUtf8("図面 ") + mm(at.x) + QStringLiteral(", ") + mm(at.y) +
                       QStringLiteral(" mm"));
    // Survey coordinates exist only while the watch has a reference. Without one, the label and
    // the GIS controls are both cleared, so that no position of an earlier run stays visible.
    if (const auto& r = watch_.reference()) {
        const SurveyPoint s = r->ToSurvey(at);
        survey_->setText(QString::fromUtf8("測量 X ") + m(s.x) + QStringLiteral(" m, Y ") + m(s.y) +
                         QStringLiteral(" m"));
        gis_->ShowAt(s);
    } else {
        survey_->clear();
        gis_->ShowAt(std::nullopt);
    }
}

// Brings the whole window in line with the session and can be called at any time. A running
// command that is not waiting for a point, say with a form open, falls between the two branches,
// so its reference is kept. The watch is reset only when the command is over or a new start is
// under way.
void MainWindow::Refresh() {
    const bool picking = session_->running() && session_->inputPending();
    if (picking) {
        if (watch_.OnPrompt(session_->prompt()) && watch_.check())
            messages_->appendPlainText(QString::fromStdString(ReferenceCheckText(*watch_.check())));
    } else if (!session_->running() || starting_) {
        watch_.Reset();
    }
    check_->setText(watch_.check() ? QString::fromStdString(ReferenceCheckText(*watch_.check()))
                                   : QString());
    check_->setToolTip(check_->text());  // whole, where a narrow window cuts the label
    ShowPosition();
    ShowPrompt();
    view_->SetPicking(picking, session_->snapRequested());
    // An event may have changed the current layer or written to a new one; the user's check marks
    // are kept.
    ShowLayers(false);
    undo_->setEnabled(history_.CanUndo(session_->drawing()));
    redo_->setEnabled(history_.CanRedo(session_->drawing()));
    setWindowTitle(QStringLiteral("zelora-sim - ") +
                   QString::fromStdString(session_->drawingName()));
    view_->update();
}

// The first case that applies wins: an open form blanks the label even if a point is pending. The
// event filter calls this alone, since an opening or closing form changes nothing else in the
// window.
void MainWindow::ShowPrompt() {
    const bool picking = session_->running() && session_->inputPending();
    // While a start is under way (the run before it ending, the start dialog open) the
    // command is neither waiting for a point nor over; while a form or box is open, the
    // user answers that.
    prompt_->setText(!modals_.empty() ? QString()
                     : picking        ? QString::fromStdString(session_->prompt())
                     : session_->running() || starting_
                         ? QString()
                         : QString::fromUtf8("コマンドは終了しました（F5 で再開始）"));
}

// The same failure can remain after every click, so a text already shown is not shown again.
// StartCommand clears the memory, and a new run reports it once more.
void MainWindow::ReportFailure() {
    const std::string& e = session_->lastError();
    if (e.empty() || e == shownError_) return;
    // Noted before the box opens, since the box runs its own event loop, and a report reached from
    // there would otherwise open a second one.
    shownError_ = e;
    QMessageBox::warning(this, QStringLiteral("zelora-sim"), QString::fromStdString(e));
}

bool MainWindow::OpenDrawing(const std::string& path) {
    // The file is read into a local drawing, so a load that fails leaves the session's drawing and
    // its running command as they were. Only Adopt ends the command and replaces the store.
    Drawing loaded;
    try {
        loader_.Run([&](LoadProgress& progress) {
            LoadDrawingFile(path, loaded, {true, &progress});
        });
    } catch (const std::exception& e) {
        QMessageBox::warning(this, QStringLiteral("zelora-sim"), QString::fromUtf8(e.what()));
        return false;
    }
    session_->Adopt(std::move(loaded), std::filesystem::path(path).stem().string());
    ShowDrawing();
    return true;
}

// Nothing is caught here, unlike in OpenDrawing: a text that cannot be read throws to the caller.
void MainWindow::OpenDrawingText(std::string_view dxf, const std::string& name) {
    Drawing loaded;
    loader_.Run([&](LoadProgress& progress) {
        LoadDrawingText(dxf, name + ".dxf", loaded, {true, &progress});
    });
    session_->Adopt(std::move(loaded), name);
    ShowDrawing();
}

// The size is a width at the left or right edge and a height at the top or bottom: 150 for the
// layer panel is its width, 60 for the message area its height.
QDockWidget* MainWindow::AddPanel(const char* name, const QString& title, QWidget* content,
                                  Qt::DockWidgetArea area, int size) {
    auto* dock = new QDockWidget(title, this);
    dock->setObjectName(QString::fromLatin1(name));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    dock->setWidget(content);
    addDockWidget(area, dock);
    resizeDocks({dock}, {size},
                area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? Qt::Horizontal
                                                                                  : Qt::Vertical);
    return dock;
}

void MainWindow::ShowLayers(bool reset) {
    const Drawing& d = session_->drawing();
    std::map<int32_t, std::string> known = d.layerNames();
    // The current layer gets a row even if the drawing does not name it: with layers 0 and 1 named
    // and 5 current, the list has three rows. A layer already named is left as it is.
    known.emplace(d.currentLayer, d.LayerName(d.currentLayer));
    // Unchanged: the user's choices stay as they are.
    if (!reset && layers_->count() == static_cast<int>(known.size())) return;
    const std::set<int32_t> hidden = reset ? std::set<int32_t>() : view_->hiddenLayers();
    // Without the block, filling the list would send itemChanged row by row, and the handler would
    // compute the hidden layers from a half-filled list.
    const QSignalBlocker quiet(layers_);
    layers_->clear();
    for (const auto& [number, name] : known) {
        auto* item = new QListWidgetItem(
            QString::number(number) + QStringLiteral("  ") + QString::fromStdString(name), layers_);
        item->setData(Qt::UserRole, number);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(hidden.count(number) > 0 ? Qt::Unchecked : Qt::Checked);
    }
    // The signals are blocked, so the view does not learn from the list that everything is visible
    // again and is told directly.
    if (reset) view_->SetHiddenLayers({});
}

void MainWindow::ShowHelpFile() {
    // Where the control looks for it: beside its library, else in the installed data folder.
    namespace fs = std::filesystem;
    // The error code overloads keep a missing folder or file from throwing; a failed test simply
    // leads to the installed path. The library path is made canonical first, so a library reached
    // through a link is looked up in its real folder.
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(libraryPath_, ec).parent_path();
    const fs::path beside = folder / "操作方法.txt";
    const fs::path installed = folder / PELMORA_DATA_FROM_LIBDIR / "操作方法.txt";
    const fs::path path = fs::is_regular_file(beside, ec) ? beside : installed;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The file is text in code page 932. A file that could not be opened and bytes that cannot be
    // converted both give nullopt and end in the same warning, which names the path that was
    // tried.
    const std::optional<std::string> text = in ? Cp932ToUtf8(bytes.str()) : std::nullopt;
    if (!text) {
        QMessageBox::warning(this, QStringLiteral("zelora-sim"),
                             QString::fromUtf8("ヘルプファイルを読み込めませんでした\n") +
                                 QString::fromStdString(path.string()));
        return;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("HelpFileWindow"));
    dialog.setWindowTitle(QString::fromUtf8("操作方法"));
    auto* view =
        new QPlainTextEdit(QString::fromStdString(*text).remove(QLatin1Char('\r')), &dialog);
    view->setObjectName(QStringLiteral("HelpText"));
    view->setReadOnly(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8("閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(560, 480);
    dialog.exec();
}

void MainWindow::ShowAbout() {
    std::string versions;
    // If the library's versions cannot be read, the box still opens with the program's own version
    // and the reason.
    try {
        versions = VersionText(ZELSIM_VERSION, libraryPath_);
    } catch (const std::exception& e) {
        versions = std::string("zelora-sim ") + ZELSIM_VERSION + "\n" + e.what();
    }
    QMessageBox box(QMessageBox::Information, QString::fromUtf8("zelora-sim について"),
                    QString::fromUtf8("zelora-sim: Pelmora の測定コマンドを動かす模擬ホスト"),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setInformativeText(QString::fromStdString(versions).trimmed());
    box.exec();
}

// Run after every change of the store. The undo history and what the GIS controls remember belong
// to the drawing before, so they are dropped first, and all layers become visible. The saved mark
// is taken from the drawing as loaded, so a newly opened one does not count as unsaved.
void MainWindow::ShowDrawing() {
    history_.Clear();
    gis_->Forget();
    ShowLayers(true);
    SetLabelHeight(labelHeight_);
    MarkSaved();
    // The address has to be given anew, because each opening creates another Host with its own
    // drawing.
    view_->SetDrawing(&session_->drawing());
    units_->setText(QString::fromStdString(UnitsNote(session_->drawing().header)));
    Refresh();
}

// The wish is kept in labelHeight_, so ShowDrawing can apply it to later drawings too: a height of
// 250 stays 250 in each of them. With nullopt the height is worked out afresh from each drawing.
void MainWindow::SetLabelHeight(std::optional<double> height) {
    labelHeight_ = height;
    // The host's current text style: the command writes its labels in it.
    Drawing& d = session_->host().drawing();
    const double h = height.value_or(LabelHeight(d));
    d.textStyle.sizes[0] = d.textStyle.sizes[1] = h;
}

// Offers the same range as the --text-height option. An accepted value also applies to drawings
// opened later in this window.
void MainWindow::AskLabelHeight() {
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("LabelHeightDialog"));
    dialog.setWindowTitle(QString::fromUtf8("文字の高さ"));
    dialog.setLabelText(QString::fromUtf8("これから書き込む文字の高さ (mm)："));
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setDoubleDecimals(3);
    dialog.setDoubleRange(0.001, 1e6);
    dialog.setDoubleValue(session_->drawing().textStyle.height());
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QString::fromUtf8("キャンセル"));
    if (dialog.exec() == QDialog::Accepted) SetLabelHeight(dialog.doubleValue());
}

void MainWindow::StartCommand() {
    shownError_.clear();
    // Taken before the start, so that anything written from here on counts as this run's points.
    runUndoStart_ = session_->drawing().undoCounter;
    // Start ends the previous run and may keep the start dialog open, calling Refresh along the
    // way. The flag makes those calls reset the watch and keep the label from saying that the
    // command is over. It is cleared after a failed start as well, since the exception is caught
    // here.
    starting_ = true;
    Refresh();
    try {
        session_->Start();
    } catch (const std::exception& e) {
        QMessageBox::warning(this, QStringLiteral("zelora-sim"), QString::fromUtf8(e.what()));
    }
    starting_ = false;
    ReportFailure();
    Refresh();
}

// The whole text is produced before WriteText opens the file, so an export that throws leaves an
// existing file as it was. The drawing is marked as saved only after the write has succeeded.
bool MainWindow::SaveDrawing(const std::string& path, bool svg) {
    try {
        WriteText(path, svg ? SvgText(session_->drawing()) : DxfText(session_->drawing()));
        // The picture keeps nothing that could be read back.
        if (!svg) MarkSaved();
        return true;
    } catch (const std::exception& e) {
        QMessageBox::warning(this, QStringLiteral("zelora-sim"), QString::fromUtf8(e.what()));
        return false;
    }
}

void MainWindow::OpenFromMenu() {
    // Asked before the file dialog, with true because the drawing itself will be replaced.
    if (!MayDropWork(true)) return;
    QFileDialog dialog(this, QString::fromUtf8("図面を開く"));
    dialog.setObjectName(QStringLiteral("OpenDrawingDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("DXF (*.dxf *.DXF)"), QStringLiteral("* (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // If the load fails, the old drawing and its command simply go on, so nothing is restarted.
    if (OpenDrawing(dialog.selectedFiles().front().toStdString())) StartCommand();
}

// True only when the file has really been written. MayDropWork relies on this: after a cancelled
// dialog or a failed write the work must be kept.
bool MainWindow::SaveFromMenu(bool svg) {
    QFileDialog dialog(this,
                       svg ? QString::fromUtf8("SVG で保存") : QString::fromUtf8("DXF で保存"));
    dialog.setObjectName(QStringLiteral("SaveDrawingDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("DXF (*.dxf)"));
    dialog.setDefaultSuffix(svg ? QStringLiteral("svg") : QStringLiteral("dxf"));
    dialog.selectFile(QString::fromStdString(session_->drawingName()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    return SaveDrawing(dialog.selectedFiles().front().toStdString(), svg);
}

// The view is told only when a step was taken, but Refresh runs in either case, as it sets which
// of the two actions is enabled.
void MainWindow::UndoStep(bool redo) {
    Drawing& d = session_->host().drawing();
    if (redo ? history_.Redo(d) : history_.Undo(d)) view_->DrawingChanged();
    Refresh();
}

void MainWindow::RestartFromMenu() {
    // The drawing stays: only the command's points would be lost.
    if (MayDropWork(false)) StartCommand();
}

// Only a running command has points to lose. With a run begun at counter 4, a counter of 6 gives
// true and one still at 4 gives false; once the command has ended the answer is false whatever the
// counter says.
bool MainWindow::PointsMeasured() const {
    return session_->running() && session_->drawing().undoCounter > runUndoStart_;
}

// Compares with the mark of the last save instead of keeping a changed flag, so the drawing counts
// as saved again once undo has brought the count and the last number back to what they were.
bool MainWindow::MarkersUnsaved() const {
    return WrittenMark(session_->drawing()) != saved_;
}

void MainWindow::MarkSaved() {
    saved_ = WrittenMark(session_->drawing());
}

// True means that the caller may go on. A restart passes false, because the symbols stay in the
// drawing and only measured points are at stake; opening a file or closing the window passes true
// and counts both. With nothing to lose no question is asked.
bool MainWindow::MayDropWork(bool drawingGoes) {
    const bool points = PointsMeasured();
    const bool markers = drawingGoes && MarkersUnsaved();
    if (!points && !markers) return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("zelora-sim"),
                    points && markers
                        ? QString::fromUtf8("測定した点と、保存していない記号があります。")
                    : points ? QString::fromUtf8("測定した点があります。")
                             : QString::fromUtf8("保存していない記号があります。"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedWorkBox"));
    box.setInformativeText(QString::fromUtf8("図面を DXF で保存しますか？"));
    box.button(QMessageBox::Save)->setText(QString::fromUtf8("保存(&S)..."));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8("保存しない(&N)"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    box.setDefaultButton(QMessageBox::Save);
    // Closing the box with Escape counts as Cancel, so the work is kept unless the user clearly
    // chose otherwise.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveFromMenu(false);  // a cancelled save dialog drops nothing
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// The loading test comes first, so that no question about unsaved work opens while a drawing is
// being loaded.
void MainWindow::closeEvent(QCloseEvent* event) {
    // The store is being replaced: the window closes once it has its drawing.
    if (loader_.loading() || !MayDropWork(true)) {
        event->ignore();
        return;
    }
    // Ended here while the window is still complete, so that the events of the ending can refresh
    // it; in the destructor onChange is already cut off.
    session_->End();
    event->accept();
}

}  // namespace zelsim::gui
