#pragma once
// Source files are bytes in some code page. A file that is valid UTF-8 is shown as UTF-8; any
// other file is read in the legacy code page: the locale's, or GB18030 (which covers GBK and
// GB2312) when the locale uses UTF-8, since the window's users mostly have files saved by
// Chinese Windows tools. Saving writes the text back in the code page it was read in, and an
// unchanged text gives back exactly the bytes it came from.

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm {

// Code pages by their iconv names.
inline const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
inline const QByteArray kGb18030 = QByteArrayLiteral("GB18030");
inline const QByteArray kBig5 = QByteArrayLiteral("BIG5");
inline const QByteArray kLatin1 = QByteArrayLiteral("ISO-8859-1");

// The code pages a file can be reopened in, in the order the menu offers them.
QList<QByteArray> OfferedCodePages();
// The name the window shows for a code page.
QString CodePageCaption(const QByteArray& codePage);

// The code page of this process's locale (its LC_CTYPE character set).
QByteArray SystemLocaleCodePage();
// The code page a file that is not valid UTF-8 is read in, given the locale's: that one unless
// it is UTF-8 or plain ASCII (an unset locale), which could never read such a file.
QByteArray LegacyCodePage(const QByteArray& localeCodePage);

struct TSourceText {
    QString text;
    QByteArray codePage = kUtf8;
    // What `text` was decoded from; empty when the text does not come from bytes in
    // `codePage` (a new code page was chosen for edited text).
    QByteArray bytes;
    bool fromBytes = false;
    // Some bytes did not decode and are shown as U+FFFD; those are not written back from a
    // changed text, which would lose them.
    bool lossy = false;

    // Whether `current` is still the text these bytes were decoded to.
    bool Unchanged(const QString& current) const { return fromBytes && current == text; }
    // `current` has been written as `written`: it becomes the text an unchanged save gives.
    void Saved(const QString& current, const QByteArray& written);
    // The text is kept, to be saved in `newCodePage` from now on.
    void KeepTextFor(const QByteArray& newCodePage);
};

// Valid UTF-8 (a byte order mark is kept as a character) or else `legacyCodePage`.
TSourceText DecodeSource(const QByteArray& bytes, const QByteArray& legacyCodePage);
// Decodes in the given code page; bytes that do not decode become U+FFFD.
TSourceText DecodeSourceAs(const QByteArray& bytes, const QByteArray& codePage);

// The bytes for `text` in `source.codePage`: the original bytes when the text is unchanged.
// Throws EQuillmarkError with a message for the user naming the first character that the
// code page cannot hold, and its line, or a line with bytes that did not decode.
QByteArray EncodeSource(const QString& text, const TSourceText& source);
// Strict conversion without the unchanged-text shortcut; throws as EncodeSource does.
QByteArray EncodeText(const QString& text, const QByteArray& codePage);

// Whole-file reading and writing; both throw EQuillmarkError with the platform's reason.
QByteArray ReadFileBytes(const QString& fileName);
void WriteFileBytes(const QString& fileName, const QByteArray& bytes);

}  // namespace qm
