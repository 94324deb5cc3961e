/*
 * Writes a unit's finalised text into a file that must not exist yet, then forgets the name and
 * text so the writer can take the next unit.
 */
#include "convert/FileWriter.h"

#include "platform/Assert.h"
#include "platform/FileSystem.h"

namespace qm {

void TFileWriter::Close() {
    if (Closed) return;  // nothing appended since the last close
    QM_ASSERT(!FileName.empty(), "Writer has no file name");
    QM_ASSERT(!fs::AnythingExists(FileName), "Output file " + FileName + " exists already");
    FinaliseText();
    fs::WriteNewFile(FileName, OutputText);
    FileName.clear();
    OutputText.clear();
    Closed = true;
}

void TFileWriter::Discard() {
    TCodeWriter::Discard();
    FileName.clear();
}

}  // namespace qm
