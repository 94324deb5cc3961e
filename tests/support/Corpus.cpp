#include "support/Corpus.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/CharClass.h"

namespace qm::test {

std::vector<std::string> CorpusFiles(const std::vector<std::string>& extensions) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(QUILLMARK_CORPUS_DIR, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(QUILLMARK_CORPUS_DIR, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        std::string ext = LowerCase(it->path().extension().string());
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ForEachFileInParallel(
    const std::vector<std::string>& files,
    const std::function<std::string(const std::string& file)>& fn) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < files.size();) {
            std::string failure = fn(files[i]);
            if (failure.empty()) continue;
            std::lock_guard lock(mutex);
            failures.push_back(files[i] + ": " + failure);
        }
    };
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();
    std::sort(failures.begin(), failures.end());
    return failures;
}

}  // namespace qm::test
