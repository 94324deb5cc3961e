// quillmark: formats Pascal source from the command line.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Run.h"
#include "lsp/Serve.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    qm::cli::TOptions options;
    std::string error;
    if (!qm::cli::ParseOptions(args, options, error)) {
        std::cerr << "quillmark: " << error << "\nTry 'quillmark --help'.\n";
        return qm::cli::kExitUsage;
    }
    // Whatever escapes is reported in one line, never as a crash.
    try {
        if (options.Mode == qm::cli::TMode::Lsp) return qm::lsp::Serve(0, 1);
        return qm::cli::Run(options, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "quillmark: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "quillmark: unexpected error\n";
    }
    return qm::cli::kExitFailed;
}
