#pragma once
// Source files are bytes. The window shows a file that is valid UTF-8 as UTF-8 and any other
// file through Latin-1, which maps every byte to one character and back, so that opening and
// saving an unchanged file gives the same bytes.

#include <QByteArray>
#include <QString>

namespace qm {

enum class TSourceEncoding { Utf8, Bytes };

struct TSourceText {
    QString text;
    TSourceEncoding encoding = TSourceEncoding::Utf8;
};

TSourceText DecodeSource(const QByteArray& bytes);

// The bytes to write for text that was read as `encoding`. Text read byte-wise that has since
// gained characters beyond one byte is written as UTF-8, the only way to keep them.
QByteArray EncodeSource(const QString& text, TSourceEncoding encoding);

// Whole-file reading and writing; both throw EQuillmarkError with the platform's reason.
QByteArray ReadFileBytes(const QString& fileName);
void WriteFileBytes(const QString& fileName, const QByteArray& bytes);

}  // namespace qm
