// The options dialog's ticket plug-in: choosing, clearing and showing what
// the plug-in can do.

#include "settings/frmOption.h"

#include "companion/Companion.h"
#include "companion/Kz4Plugin.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace yorne {
namespace {

// Only the value 1 counts as able; 0 and any other number read as not possible.
QString yesNo(int32_t capability)
{
    return capability == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

} // namespace

// Returns 1 when the plug-in's information was shown and 0 for an empty name or a file
// KZ4_GetPlgInfo rejects. On 0 nothing has been touched, so the list and the comment keep what
// they held. SetOptionInfo ignores the result, while Command1_Click turns 0 into a message.
int32_t frmOption::SetPlgin(const QString& strFileName)
{
    if (strFileName.isEmpty()) return 0;
    PlgInfo info{};
    if (KZ4_GetPlgInfo(strFileName, info) == 0) return 0;

    KZ4_SetPlgComment(strFileName, txtPlginComment);

    List1->clear();
    List1->addItem(QStringLiteral("日付の印字 ") + yesNo(info.CanDate));
    List1->addItem(QStringLiteral("時刻の印字 ") + yesNo(info.CanTime));
    List1->addItem(QStringLiteral("系統番号の印字 ") + yesNo(info.CanRouteNo));
    List1->addItem(QStringLiteral("停名の印字 ") + yesNo(info.CanStopName));
    List1->addItem(QStringLiteral("バーコード印字 ") + yesNo(info.CanBarcode));
    if (info.CanBarcode == 1) {
        List1->addItem(QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount));
        List1->addItem(QStringLiteral("バーコード系統方式 ") +
                       (info.BarcodeScheme == 1 ? QStringLiteral("---> 連番式")
                                                : QStringLiteral("---> 系統番号＋往復フラグ")));
        List1->addItem(QStringLiteral("設定可能な系統範囲 ---> 1 ～ ") + QString::number(info.MaxRouteNo));
        List1->addItem(QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) +
                       QStringLiteral(" ～ ") + QString::number(info.StopRangeTo));
    }
    // yesNo takes only 1 as able, so the count is reduced first: 3 companies become 1, none
    // becomes 0.
    List1->addItem(QStringLiteral("社名切り替え:") + yesNo(info.CorpCount > 0 ? 1 : 0));

    if (board_) {
        board_->setPreviewSize(info.PrevWidth, info.PrevHeight);
        // The names are added to what the list holds; choosing a plug-in
        // empties the list first.
        if (info.CorpCount >= 1) board_->addCompanies(strFileName);
    }
    return 1;
}

void frmOption::Command1_Click()
{
    static const QList<FileFilter> filters = {
        {QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")},
    };
    const QString path =
        Kz3FileDlg(prompter_, this, 0, filters, QString(), QStringLiteral("プラグインの選択"));
    if (board_) board_->clearCompanies();
    // The path goes into the field only once SetPlgin has accepted it, so a rejected file leaves
    // the earlier path standing.
    if (SetPlgin(path) != 0) {
        txtSeiriPlgDir->setText(path);
        return;
    }
    prompter_.messageBox(this, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                         QStringLiteral("プラグインロードエラー"), MsgIcon::Error, MsgButtons::Ok);
}

// The two panes are emptied here because SetPlgin returns at once for an empty name and would
// leave the old plug-in's details on show.
void frmOption::Command11_Click()
{
    txtSeiriPlgDir->clear();
    List1->clear();
    txtPlginComment->clear();
}

} // namespace yorne
