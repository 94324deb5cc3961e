#pragma once
// A reader that loads a whole file, byte for byte, without any character-set conversion.

#include <string>

#include "tokens/Reader.h"

namespace qm {

class TFileReader : public TCodeReader {
  public:
    void SetFileName(std::string name) { FileName = std::move(name); }
    void Clear() override;
    void ReadFromSource() override;

    std::string FileName;
};

// Reads a whole file; raises EQuillmarkError naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& fileName);

}  // namespace qm
