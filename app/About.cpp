/*
 * Builds a fixed-size About dialog whose children are all placed by absolute geometry: a bold
 * title, a maker line styled as a link, a sunken panel holding a picture that fades between two
 * pictures, a read-only text and a default button that accepts the dialog. The maker line turns
 * red and underlined while the mouse moves over it and blue otherwise. The dialog's event filter
 * sees moves on the label and on the text's viewport, and its own mouseMoveEvent sees moves that
 * reach the dialog. When shown, the dialog centres itself on its screen's available area.
 */
#include "About.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "Images.h"
#include "PictureFade.h"

namespace qm {

namespace {

// The memo's body, kept as UTF-8 and turned into a QString with fromUtf8 in the constructor; lines
// are split by \n, and the plain text edit wraps the long paragraphs to its width.
const char* const kAboutText =
    "Pascal源代码格式化/美化工具 1.1\n"
    "\n"
    "你好！\n"
    "\n"
    "这个小工具把 Pascal（Delphi）源代码整理得整整齐齐。它的主要功能有：\n"
    "1. 把全部代码按你选择的空格数重新缩进；\n"
    "2. 把所有的 Tab 换成你选择的空格数；\n"
    "3. 按你的选择拆分或合并 if...else 和 case...else...end 结构；\n"
    "4. 对齐变量、常量、赋值语句和注释；\n"
    "5. 把超长的源代码行拆成几行；\n"
    "6. 选择关键字、数据类型等的大小写；\n"
    "7. 去掉无用的回车。\n"
    "\n"
    "为什么要做它？读别人的代码时，最费劲的往往不是算法，而是五花八门的排版：有人用 Tab，"
    "有人用空格；有人把 begin 放在行尾，有人让它另起一行。风格一统一，读起来就轻松多了。\n"
    "自己写代码时也一样：先随手写，再交给它整理，把精力留给真正的问题。\n"
    "\n"
    "感谢所有试用它、给它提意见的朋友！\n"
    "\n"
    "新版本请到“网上主页”下载；发现问题或有什么建议，请用“关于”菜单里的“给我写信”告诉我们。\n";

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("关于..."));
    // Only a title and a close button in the frame; together with setFixedSize below, the dialog
    // cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Every child is placed with setGeometry inside this 243x395 area rather than by a layout, so
    // a change of size means moving the children by hand.
    setFixedSize(243, 395);
    QFont font;
    // The families are tried in order and the first one available is used.
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(9);
    setFont(font);
    // Tracking makes moves without a pressed button reach mouseMoveEvent, which turns the link
    // back to blue.
    setMouseTracking(true);

    titleLabel_ = new QLabel(QStringLiteral("Pascal源代码格式化/美化工具"), this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel_->setGeometry(6, 6, 234, 16);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    titleLabel_->setFont(titleFont);

    urlLabel_ = new QLabel(QStringLiteral("由 Quillmark 开发组制作"), this);
    urlLabel_->setObjectName(QStringLiteral("UrlLabel"));
    urlLabel_->setGeometry(13, 26, 216, 12);
    urlLabel_->setCursor(Qt::PointingHandCursor);
    urlLabel_->setMouseTracking(true);
    urlLabel_->installEventFilter(this);
    // Sets the starting blue, plain look; urlLabel_ must already exist, since HighlightUrl reads
    // its palette and font.
    HighlightUrl(false);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(12, 44, 218, 172);
    morph_ = new TPictureFade(panel);
    morph_->setObjectName(QStringLiteral("Morph"));
    // Fills the panel inside its one-pixel frame: 218x172 less one pixel on each side gives
    // 216x170.
    morph_->setGeometry(1, 1, 216, 170);
    morph_->SetPictures(AboutPicture(0), AboutPicture(1));

    memo_ = new QPlainTextEdit(QString::fromUtf8(kAboutText), this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setGeometry(11, 223, 221, 133);
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The edit's mouse moves arrive on its viewport, not on the edit itself, so tracking and the
    // filter go there; a move over the text clears the highlight.
    memo_->viewport()->setMouseTracking(true);
    memo_->viewport()->installEventFilter(this);

    okButton_ = new QPushButton(QStringLiteral("做得不错！"), this);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    okButton_->setGeometry(77, 364, 90, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    memo_->setFocus();
}

// Copies the label's palette and font, changes one role and the underline, and sets them back, so
// every other colour and font attribute stays as it was.
void TAboutForm::HighlightUrl(bool on) {
    QPalette palette = urlLabel_->palette();
    palette.setColor(QPalette::WindowText, on ? Qt::red : Qt::blue);
    urlLabel_->setPalette(palette);
    QFont font = urlLabel_->font();
    font.setUnderline(on);
    urlLabel_->setFont(font);
}

// Only mouse moves are handled here: a move over the label lights the link, and a move over the
// memo viewport clears it. Every other event goes to the base filter.
bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) return QDialog::eventFilter(watched, event);
    HighlightUrl(watched == urlLabel_);
    // The label ignores the move, which would pass it on to the window and turn the link
    // back to blue at once.
    return watched == urlLabel_;
}

// Moves that reach the dialog itself clear the highlight.
void TAboutForm::mouseMoveEvent(QMouseEvent* event) {
    HighlightUrl(false);
    QDialog::mouseMoveEvent(event);
}

void TAboutForm::showEvent(QShowEvent* event) {
    // rect().center() is the dialog's own centre, so on an available area of 1920x1040 at the
    // origin, (959,519) minus (121,197) moves it to (838,322). Without a screen, nothing moves.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

}  // namespace qm
