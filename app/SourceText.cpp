#include "SourceText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <string>

#include <QFile>
#include <QStringDecoder>

#include "platform/Assert.h"

namespace qm {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One iconv conversion; glibc's, which every system has, with its own tables.
class TIconv {
  public:
    TIconv(const QByteArray& to, const QByteArray& from) {
        cd_ = iconv_open(to.constData(), from.constData());
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            const QByteArray other = to == kUtf8 ? from : to;
            throw EQuillmarkError("此系统不支持编码 " + other.toStdString() + "。");
        }
    }
    ~TIconv() { iconv_close(cd_); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    // Converts from `*in` on; stops at the first byte sequence that does not convert (or at
    // the end) and returns false there, with `*in` pointing at it.
    bool Convert(const char** in, size_t* inLeft, std::string& out) {
        char buffer[4096];
        for (;;) {
            char* to = buffer;
            size_t toLeft = sizeof buffer;
            const size_t result = iconv(cd_, const_cast<char**>(in), inLeft, &to, &toLeft);
            out.append(buffer, static_cast<size_t>(to - buffer));
            if (result != static_cast<size_t>(-1)) break;
            if (errno != E2BIG) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
                return false;
            }
        }
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &to, &toLeft);
        out.append(buffer, static_cast<size_t>(to - buffer));
        return true;
    }

  private:
    iconv_t cd_;
};

QString Utf8Text(QByteArrayView bytes, bool* lossy) {
    // Keep a byte order mark as a character so that saving writes it back. Stateless, so that
    // a sequence cut off at the end counts as an error instead of waiting for more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                    QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    *lossy = utf8.hasError();
    return text;
}

// The line, counted from 1, that byte `pos` of `text` is on; CR LF, LF and CR each end one.
int LineAt(const QByteArray& text, qsizetype pos) {
    int line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

QString Normalised(const QByteArray& name) {
    QString s = QString::fromLatin1(name).toUpper();
    s.remove(u'-');
    s.remove(u'_');
    return s;
}

}  // namespace

QList<QByteArray> OfferedCodePages() {
    return {kUtf8, kGb18030, kBig5, kLatin1};
}

QString CodePageCaption(const QByteArray& codePage) {
    if (codePage == kGb18030) return QStringLiteral("GB18030 (简体中文 GBK)");
    if (codePage == kBig5) return QStringLiteral("Big5 (繁体中文)");
    if (codePage == kLatin1) return QStringLiteral("Latin-1 (西欧 ISO 8859-1)");
    return QString::fromLatin1(codePage);
}

QByteArray SystemLocaleCodePage() {
    return QByteArray(nl_langinfo(CODESET));
}

QByteArray LegacyCodePage(const QByteArray& localeCodePage) {
    const QString name = Normalised(localeCodePage);
    const bool useless = name.isEmpty() || name == QStringLiteral("UTF8") ||
                         name == QStringLiteral("ASCII") || name == QStringLiteral("USASCII") ||
                         name == QStringLiteral("ANSIX3.41968") || name == QStringLiteral("646");
    return useless ? kGb18030 : localeCodePage;
}

void TSourceText::Saved(const QString& current, const QByteArray& written) {
    if (Unchanged(current)) return;  // the original bytes were written, lost ones included
    text = current;
    bytes = written;
    fromBytes = true;
    lossy = false;  // a changed text with lost bytes is never written
}

void TSourceText::KeepTextFor(const QByteArray& newCodePage) {
    codePage = newCodePage;
    bytes.clear();
    fromBytes = false;
}

TSourceText DecodeSource(const QByteArray& bytes, const QByteArray& legacyCodePage) {
    TSourceText source = DecodeSourceAs(bytes, kUtf8);
    if (!source.lossy) return source;
    return DecodeSourceAs(bytes, legacyCodePage);
}

TSourceText DecodeSourceAs(const QByteArray& bytes, const QByteArray& codePage) {
    TSourceText source;
    source.codePage = codePage;
    source.bytes = bytes;
    source.fromBytes = true;
    if (codePage == kUtf8) {
        source.text = Utf8Text(bytes, &source.lossy);
        return source;
    }
    TIconv toUtf8(kUtf8, codePage);
    const char* in = bytes.constData();
    size_t inLeft = static_cast<size_t>(bytes.size());
    std::string utf8;
    utf8.reserve(inLeft * 3 / 2);
    while (!toUtf8.Convert(&in, &inLeft, utf8)) {
        // One byte that does not start a character here; what follows gets its own chance.
        utf8 += kReplacement;
        ++in;
        --inLeft;
        source.lossy = true;
    }
    source.text = QString::fromUtf8(utf8);
    return source;
}

QByteArray EncodeSource(const QString& text, const TSourceText& source) {
    if (source.Unchanged(text)) return source.bytes;
    if (source.lossy) {
        const qsizetype lost = text.indexOf(QChar(QChar::ReplacementCharacter));
        const QByteArray head = text.left(lost).toUtf8();
        if (lost >= 0)
            throw EQuillmarkError(
                QStringLiteral("不能保存：第%1行有读取时无法解码的字节（显示为“\uFFFD”），保存会"
                               "丢失它们；请在“编码”菜单中选择正确的编码重新打开。")
                    .arg(LineAt(head, head.size()))
                    .toStdString());
    }
    return EncodeText(text, source.codePage);
}

QByteArray EncodeText(const QString& text, const QByteArray& codePage) {
    const QByteArray utf8 = text.toUtf8();
    if (codePage == kUtf8) return utf8;
    TIconv fromUtf8(codePage, kUtf8);
    const char* in = utf8.constData();
    size_t inLeft = static_cast<size_t>(utf8.size());
    std::string out;
    out.reserve(inLeft);
    if (!fromUtf8.Convert(&in, &inLeft, out)) {
        const qsizetype pos = in - utf8.constData();
        // The input is valid UTF-8, so the character is whole: its lead byte gives its length.
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const QString character = QString::fromUtf8(utf8.mid(pos, length));
        throw EQuillmarkError(
            QStringLiteral("不能保存：第%1行的字符“%2”（U+%3）无法用 %4 编码保存；请在“编码”"
                           "菜单中选择其他编码（如 UTF-8）。")
                .arg(LineAt(utf8, pos))
                .arg(character)
                .arg(QString::number(character.toUcs4().value(0), 16)
                         .toUpper()
                         .rightJustified(4, u'0'))
                .arg(CodePageCaption(codePage))
                .toStdString());
    }
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QByteArray ReadFileBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EQuillmarkError("Cannot open file \"" + fileName.toStdString() + "\". " +
                              file.errorString().toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EQuillmarkError("Cannot read file \"" + fileName.toStdString() + "\". " +
                              file.errorString().toStdString());
    return bytes;
}

void WriteFileBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw EQuillmarkError("Cannot create file \"" + fileName.toStdString() + "\". " +
                              file.errorString().toStdString());
}

}  // namespace qm
