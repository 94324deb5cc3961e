#pragma once
// A reader that loads a whole file, byte for byte, without any character-set conversion.

#include <string>

#include "tokens/Reader.h"

namespace qm {

class TFileReader : public TCodeReader {
  public:
    // displayName is the name messages give (when the file read is a temporary copy of it).
    void SetFileName(std::string name, std::string displayName = {}) {
        FileName = std::move(name);
        DisplayName = std::move(displayName);
    }
    void Clear() override;
    void ReadFromSource() override;

    std::string FileName;
    std::string DisplayName;
};

// Reads a whole file; raises EQuillmarkError naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& fileName);

}  // namespace qm
