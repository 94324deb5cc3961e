#include "SourceText.h"

#include <algorithm>

#include <QFile>
#include <QStringDecoder>

#include "platform/Assert.h"

namespace qm {

TSourceText DecodeSource(const QByteArray& bytes) {
    // Keep a byte order mark as a character so that saving writes it back. Stateless, so that
    // a sequence cut off at the end counts as an error instead of waiting for more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                    QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return {text, TSourceEncoding::Utf8};
    return {QString::fromLatin1(bytes), TSourceEncoding::Bytes};
}

QByteArray EncodeSource(const QString& text, TSourceEncoding encoding) {
    if (encoding == TSourceEncoding::Bytes) {
        bool oneByte =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
        if (oneByte) return text.toLatin1();
    }
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Default);
    return utf8.encode(text);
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
