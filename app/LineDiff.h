#pragma once
// Which lines an edit of a whole text changed, for the marks Format leaves in the margin.

#include <QList>
#include <QString>

namespace qm {

// The lines of `after`, counted from 0, that a line diff against `before` does not match.
// Lines are compared without their line breaks (CR LF, LF or CR), so a line whose break alone
// changed is not marked. The common head and tail are set aside first, so formatting that
// touches a few lines of a large file costs little more than reading it.
QList<int> ChangedLines(const QString& before, const QString& after);

}  // namespace qm
