#include "ui-qt/Boxes.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <span>

#include "ui/ButtonSets.h"
#include "ui/SaveNames.h"

namespace pelmora::uiqt {
namespace {

using ui::MsgAnswer;
using ui::MsgButtons;

struct ButtonInfo {
    MsgAnswer answer;
    QMessageBox::StandardButton standard;
    const char* caption;
};

// The captions a Japanese desktop puts on the platform's boxes.
constexpr ButtonInfo kButtons[] = {
    {MsgAnswer::OK, QMessageBox::Ok, "OK"},
    {MsgAnswer::Cancel, QMessageBox::Cancel, "キャンセル"},
    {MsgAnswer::Abort, QMessageBox::Abort, "中止(&A)"},
    {MsgAnswer::Retry, QMessageBox::Retry, "再試行(&R)"},
    {MsgAnswer::Ignore, QMessageBox::Ignore, "無視(&I)"},
    {MsgAnswer::Yes, QMessageBox::Yes, "はい(&Y)"},
    {MsgAnswer::No, QMessageBox::No, "いいえ(&N)"},
};

const ButtonInfo& InfoOf(MsgAnswer a) {
    for (const ButtonInfo& b : kButtons)
        if (b.answer == a) return b;
    // An answer without a table row would be shown as OK, so a new answer in ButtonsOf needs a row
    // in kButtons too.
    return kButtons[0];
}

QMessageBox::Icon QtIcon(ui::MsgIcon icon) {
    switch (icon) {
        case ui::MsgIcon::Critical:
            return QMessageBox::Critical;
        case ui::MsgIcon::Question:
            return QMessageBox::Question;
        case ui::MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case ui::MsgIcon::Information:
            return QMessageBox::Information;
        case ui::MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The platform's boxes break lines at CR LF.
QString BoxText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

MsgAnswer ShowMessageBox(const std::string& text, const std::optional<std::string>& title,
                         ui::MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(QtIcon(icon),
                    QString::fromStdString(title ? *title : std::string(kDefaultTitle)),
                    BoxText(text), QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("MessageBox"));
    const std::span<const MsgAnswer> answers = ui::AnswersOf(buttons);
    for (MsgAnswer a : answers) {
        const ButtonInfo& info = InfoOf(a);
        QAbstractButton* b = box.addButton(info.standard);
        b->setText(QString::fromUtf8(info.caption));
    }
    box.setDefaultButton(InfoOf(answers.front()).standard);
    // Esc works only where the set has an answer for it.
    const std::optional<MsgAnswer> esc = ui::EscapeAnswer(buttons);
    if (esc) box.setEscapeButton(box.button(InfoOf(*esc).standard));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (MsgAnswer a : answers)
        if (clicked != nullptr && clicked == box.button(InfoOf(a).standard)) return a;
    // Closed without a choice: as its escape button, or the first one.
    return esc.value_or(answers.front());
}

std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) {
    QInputDialog box;
    box.setObjectName(QStringLiteral("InputBox"));
    box.setInputMode(QInputDialog::TextInput);
    // Here an empty title means the default one, unlike in ShowMessageBox, where only an absent
    // title does.
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string(kDefaultTitle) : title));
    box.setLabelText(BoxText(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QString::fromUtf8("キャンセル"));
    // Cancelling gives nullopt, while OK on an empty field gives an empty string; callers can tell
    // the two apart.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

QStringList QtFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in pairs of label and patterns, and a last label without patterns is dropped.
    // "Text|*.txt;*.log|Other" splits into three parts and gives the single filter "Text (*.txt
    // *.log)", since Qt separates patterns by spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    // A filter that yields no pair still leaves the dialog one entry that matches every file.
    if (out.isEmpty()) out << QStringLiteral("* (*)");
    return out;
}

std::optional<std::string> ShowSaveDialog(const std::string& title, const std::string& filter,
                                          const std::string& defaultName) {
    QFileDialog dialog;
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    // The same dialog on every desktop, with the forms' filters exactly as they give them.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The forms ask about an existing file themselves, and use the name as typed.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the filter's, and the name chosen last is
    // offered with it: the report's dialog never offers the SIMA file to replace.
    dialog.setDefaultSuffix(QString::fromStdString(ui::DefaultExtension(filter)));
    dialog.setWindowTitle(QString::fromUtf8(title.empty() ? kSaveTitle : title.c_str()));
    dialog.setNameFilters(QtFilters(filter));
    const std::string offered = ui::SuggestedName(defaultName, filter);
    if (!offered.empty()) dialog.selectFile(QString::fromStdString(offered));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return files.front().toStdString();
}

}  // namespace pelmora::uiqt
