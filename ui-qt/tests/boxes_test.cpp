// The platform's boxes as Qt dialogs: every button set with its captions, its default
// button and the answer of each button; the icon and the title (the library's name when
// the box has none of its own); the text-input box answered with typed Japanese or
// cancelled; the forms' filters as Qt name filters.
#include <QAbstractButton>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <optional>
#include <vector>

#include "ui-qt/Boxes.h"
#include "ui-qt/tests/QtFixture.h"

namespace pelmora::testing {
namespace {

using ui::MsgAnswer;
using ui::MsgButtons;

// shown and answers run in parallel: the test uses one index for both, so the two lists must have
// the same length and order.
struct BoxCase {
    MsgButtons buttons;
    std::vector<QMessageBox::StandardButton> shown;  // the first is the default
    std::vector<MsgAnswer> answers;                  // of each, in order
};

const BoxCase kBoxes[] = {
    {MsgButtons::OK, {QMessageBox::Ok}, {MsgAnswer::OK}},
    {MsgButtons::OKCancel,
     {QMessageBox::Ok, QMessageBox::Cancel},
     {MsgAnswer::OK, MsgAnswer::Cancel}},
    {MsgButtons::AbortRetryIgnore,
     {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
     {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore}},
    {MsgButtons::YesNoCancel,
     {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
     {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}},
    {MsgButtons::YesNo, {QMessageBox::Yes, QMessageBox::No}, {MsgAnswer::Yes, MsgAnswer::No}},
    {MsgButtons::RetryCancel,
     {QMessageBox::Retry, QMessageBox::Cancel},
     {MsgAnswer::Retry, MsgAnswer::Cancel}},
};

// No form is shown here, so these tests do without QtFormTest and its teardown; each makes its own
// driver and has to check failure() itself.
class MessageBoxButtons : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxButtons, EachButtonAnswersAndTheFirstIsTheDefault) {
    const BoxCase& c = GetParam();
    // A click closes the box, so it is opened once for each button. With YesNoCancel, pressed runs
    // 0, 1, 2 and the answers expected are Yes, No, Cancel.
    for (std::size_t pressed = 0; pressed < c.shown.size(); ++pressed) {
        uiqt::ModalDriver driver(10000);
        driver.Expect("MessageBox", [&](QWidget& w) {
            auto* box = qobject_cast<QMessageBox*>(&w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(c.shown.size()));
            EXPECT_EQ(box->defaultButton(), box->button(c.shown.front()));
            // Rejects an empty caption and one that starts with the shortcut marker, such as
            // "&Yes"; a marker further in is accepted.
            for (QAbstractButton* b : box->buttons())
                EXPECT_FALSE(b->text().isEmpty() || b->text().startsWith(QLatin1Char('&')));
            ASSERT_NE(box->button(c.shown[pressed]), nullptr);
            QTest::mouseClick(box->button(c.shown[pressed]), Qt::LeftButton);
        });
        EXPECT_EQ(uiqt::ShowMessageBox("text", std::string("title"), ui::MsgIcon::None, c.buttons),
                  c.answers[pressed]);
        EXPECT_EQ(driver.failure(), "");
    }
    // The default answer that the ui layer names for a button set has to agree with the button Qt
    // marks as default, the first of the set.
    EXPECT_EQ(ui::DefaultAnswer(c.buttons), c.answers.front());
}

INSTANTIATE_TEST_SUITE_P(Sets, MessageBoxButtons, ::testing::ValuesIn(kBoxes));

TEST(MessageBox, ShowsIconTitleAndLinesAndDefaultsItsTitle) {
    struct Case {
        ui::MsgIcon icon;
        QMessageBox::Icon qt;
        std::optional<std::string> title;
        const char* shownTitle;
    };
    // The last row passes no title and expects the library's name; in the others the title passed
    // is the one shown.
    const Case cases[] = {
        {ui::MsgIcon::Exclamation, QMessageBox::Warning, "文字設定", "文字設定"},
        {ui::MsgIcon::Question, QMessageBox::Question, "Pelmora-[逆計算]", "Pelmora-[逆計算]"},
        {ui::MsgIcon::Information, QMessageBox::Information, "逆計算", "逆計算"},
        {ui::MsgIcon::Critical, QMessageBox::Critical, "x", "x"},
        {ui::MsgIcon::None, QMessageBox::NoIcon, std::nullopt, "Pelmora"},
    };
    for (const Case& c : cases) {
        uiqt::ModalDriver driver(10000);
        driver.Expect("MessageBox", [&](QWidget& w) {
            auto* box = qobject_cast<QMessageBox*>(&w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), c.qt);
            EXPECT_EQ(box->windowTitle().toStdString(), c.shownTitle);
            // The text goes in with "\r\n" below and is expected here with a bare "\n".
            EXPECT_EQ(box->text().toStdString(), "同名ファイルがあります\n上書きしますか");
            KeyIn(w, "", Qt::Key_Return);  // Enter presses the default button
        });
        // With two buttons, the answer OK shows that Enter pressed the default one and did not
        // cancel.
        EXPECT_EQ(uiqt::ShowMessageBox("同名ファイルがあります\r\n上書きしますか", c.title, c.icon,
                                       MsgButtons::OKCancel),
                  MsgAnswer::OK);
        EXPECT_EQ(driver.failure(), "");
    }
}

TEST(InputBox, ShowsPromptTitleAndDefaultAndAnswersTheTypedText) {
    uiqt::ModalDriver driver(10000);
    driver.Expect("InputBox", [](QWidget& w) {
        auto* box = qobject_cast<QInputDialog*>(&w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "点名入力");
        EXPECT_EQ(box->labelText().toStdString(), "点名を入力してください");
        EXPECT_EQ(box->textValue().toStdString(), "P3");
        // The edit box is found by its type and named here because TypeInto, which Ime calls,
        // looks widgets up by object name.
        auto* edit = w.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setObjectName(QStringLiteral("value"));
        // This replaces the whole text, so the answer is the typed name alone and not "P3" with
        // the name after it.
        Ime(w, "value", QString::fromUtf8("建物東角"));
        KeyIn(w, "value", Qt::Key_Return);
    });
    EXPECT_EQ(uiqt::ShowInputBox("点名を入力してください", "点名入力", "P3"), "建物東角");
    driver.Expect("InputBox", [](QWidget& w) { KeyIn(w, "", Qt::Key_Escape); });
    // Cancelling gives no value rather than a text.
    EXPECT_EQ(uiqt::ShowInputBox("p", "t", ""), std::nullopt);
    EXPECT_EQ(driver.failure(), "");
}

TEST(SaveDialogFilters, BecomeQtNameFilters) {
    // The filter is read as pairs of description and pattern parted by '|'. Each pair becomes one
    // entry with the pattern in parentheses, so the four parts of the next case make two entries.
    EXPECT_EQ(uiqt::QtFilters("*.sim(*.sim)|*.sim"), QStringList{"*.sim(*.sim) (*.sim)"});
    EXPECT_EQ(uiqt::QtFilters("Text|*.txt|All|*.*"), (QStringList{"Text (*.txt)", "All (*.*)"}));
    // Qt parts the patterns of one entry with spaces, so the ';' becomes a space.
    EXPECT_EQ(uiqt::QtFilters("Both|*.a;*.b"), QStringList{"Both (*.a *.b)"});
    EXPECT_EQ(uiqt::QtFilters(""), QStringList{"* (*)"});
}

}  // namespace
}  // namespace pelmora::testing
