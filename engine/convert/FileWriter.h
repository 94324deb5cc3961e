#pragma once
// Writes the finished text to a new file.

#include <string>

#include "convert/Writer.h"

namespace qm {

class TFileWriter : public TCodeWriter {
  public:
    void SetFileName(std::string name) { FileName = std::move(name); }
    void Close() override;
    void Discard() override;

    std::string FileName;
};

}  // namespace qm
