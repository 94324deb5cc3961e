/*
 * Builds the benchmark corpus once, on first call, through a function-local static. Missing
 * subdirectories and unreadable entries are skipped. Names are sorted so the order does not depend
 * on directory iteration, then each file is read into texts at the same index, and bytes sums
 * their sizes.
 */
#include "BenchCorpus.h"

#include <algorithm>
#include <filesystem>

#include "platform/CharClass.h"
#include "tokens/FileReader.h"

namespace qm::bench {

const TCorpus& Corpus() {
    static const TCorpus corpus = [] {
        namespace fs = std::filesystem;
        TCorpus c;
        std::string root = QUILLMARK_CORPUS_DIR;
        for (const char* sub : {"/rtl", "/packages/fcl-base"}) {
            std::error_code ec;
            if (!fs::is_directory(root + sub, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(root + sub, ec);
                 it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (ec || !it->is_regular_file(ec)) continue;
                std::string ext = LowerCase(it->path().extension().string());
                if (ext != ".pas" && ext != ".pp") continue;
                auto size = it->file_size(ec);
                // Empty files and those of 400 × 1024 bytes or more are left out. Any error from
                // the iterator or stat silently drops the entry.
                if (ec || size == 0 || size >= 400 * 1024) continue;
                c.names.push_back(it->path().string());
            }
        }
        std::sort(c.names.begin(), c.names.end());
        for (const std::string& name : c.names) {
            c.texts.push_back(ReadWholeFile(name));
            c.bytes += c.texts.back().size();
        }
        return c;
    }();
    return corpus;
}

}  // namespace qm::bench
